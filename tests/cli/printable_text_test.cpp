/*
 * Checks how file names and messages are made printable on one line. PrintableName leaves a name
 * as it is unless it holds a control or line-break character or starts with a quote. In those
 * cases it wraps the name in quotes, writes the characters as escapes, and also escapes inner
 * quotes and backslashes. EscapedControls escapes only the control characters and adds no quotes.
 */
#include "cli/printable_text.h"

#include <gtest/gtest.h>

TEST(PrintableText, NamesWithControlCharactersAreQuotedWithEscapes) {
    struct Case {
        QString name;
        QString printed;
        const char* why;
    };
    // Quoting is triggered only by a control character, U+2028, U+0085 or a leading quote. Quotes
    // and backslashes elsewhere do not trigger it on their own.
    const Case cases[] = {
        {"/p/sea.jpg", "/p/sea.jpg", "a plain name stays as it is"},
        {"/p/a \"b\" \\c.jpg", "/p/a \"b\" \\c.jpg", "quotes inside are no reason to quote"},
        {QString::fromUtf8("/p/壁纸.jpg"), QString::fromUtf8("/p/壁纸.jpg"),
         "letters of any script"},
        {"/p/two\nlines.jpg", "\"/p/two\\nlines.jpg\"", "a newline would split the line"},
        {"/p/a\tb\r.jpg", "\"/p/a\\tb\\r.jpg\"", "tab and carriage return"},
        {"/p/\x1b[31mred.jpg", "\"/p/\\x1b[31mred.jpg\"", "a terminal escape"},
        {"/p/a\nb\"\\.jpg", "\"/p/a\\nb\\\"\\\\.jpg\"", "quoted: quotes and backslashes escaped"},
        {"\"quoted\".jpg", "\"\\\"quoted\\\".jpg\"", "a leading quote would look quoted"},
        {QString("/p/a") + QChar(0x2028) + "b.jpg", "\"/p/a\\u2028b.jpg\"", "a line separator"},
        {QString("/p/a") + QChar(0x85) + "b.jpg", "\"/p/a\\u0085b.jpg\"", "a C1 next-line"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintableName(c.name), c.printed) << c.why;
}

TEST(PrintableText, ReasonsKeepToOneLine) {
    // The message is not quoted, so its quote pair stays as it is and only the newline is escaped.
    EXPECT_EQ(EscapedControls("cannot save: /p/a\nb.jpg \"x\""), "cannot save: /p/a\\nb.jpg \"x\"");
}
