/*
 * Holds the widget-free rules behind the Caption and Style properties. It finds a caption's access
 * key and its read-aloud text, picks a caption for a newly placed button, and fills the colours,
 * fore colour and border that a style sets.
 */
#include "controls/button/button_properties.h"

namespace button {

QString GetAccessKey(const QString& caption) {
    if (caption.isEmpty())
        return {};
    const qsizetype length = caption.size();
    qsizetype p = 1;  // positions count from 1
    while (p + 1 < length) {
        // found is the 1-based position of the next "&" at or after p, or 0 when there is none.
        // With "&&a&b", the first pass finds 1, sees "&" and moves p to 3; the second pass finds 4
        // and returns "b".
        const qsizetype found = caption.indexOf(QLatin1Char('&'), p - 1) + 1;
        if (found == 0 || found == length)
            return {};
        const QString next = caption.mid(found, 1).toLower();
        if (next != QLatin1String("&"))
            return next;
        p = found + 2;
    }
    return {};
}

QString PlacementCaption(const QStringList& captions, const QString& instanceName) {
    // Wrapping each caption in "|" makes the test a whole-caption match. With the captions {"&OK"}
    // the list is "|&OK|", so "&Cancel" is chosen; with no captions, "&OK" is chosen.
    QString list = QStringLiteral("|");
    for (const QString& caption : captions)
        list += caption + QLatin1Char('|');
    for (const char* candidate : {"&OK", "&Cancel", "&Apply"}) {
        const QString name = QString::fromLatin1(candidate);
        if (!list.contains(QLatin1Char('|') + name + QLatin1Char('|')))
            return name;
    }
    return instanceName;
}

void ApplyStylePreset(int style, StyleSettings& s) {
    using toolkit::AdjustColor;
    ButtonColors& c = s.colors;
    // Cases that break share the tail below: black fore colour and a full border. Cases that
    // return keep whatever colours the settings brought in, so style 5 changes only the fore
    // colour.
    switch (style) {
        case 0: {
            const Color face = toolkit::TranslateColor(toolkit::kSysButtonFace);
            c.BackColor = c.BackColorPressed = c.BackColorHover = c.BackColorDisable = face;
            s.foreColor = 0;
            s.showBorder = 0;
            return;
        }
        case 5:
            s.foreColor = 0xFFFFFF;
            return;
        case 10:
            c.BackColor = 0xFFFFFF;
            c.BackColorPressed = 0xD2876A;
            c.BackColorHover = 0xF1C0AD;
            c.BackColorDisable = 0xEAF4F5;
            c.BorderColorHover = 0x863617;
            break;
        case 11:
        case 12:
        case 99:
            c.BackColor = style == 99 ? 0xE6E6E6 : 0xE1D6D5;
            c.BackColorPressed = AdjustColor(c.BackColor, -0.1f);
            c.BackColorHover = AdjustColor(c.BackColor, 0.01f);
            c.BackColorDisable = 0xEAF4F5;
            c.BorderColorHover = c.BackColor;
            break;
        case 13:
            c.BackColor = 0xE1D6D5;
            c.BackColorHover = 0x80C0FF;
            c.BackColorPressed = AdjustColor(c.BackColorHover, -0.05f);
            c.BackColorDisable = 0xEAF4F5;
            c.BorderColorHover = AdjustColor(c.BackColorHover, -0.1f);
            break;
        default:
            s.showBorder = 1;
            return;
    }
    s.foreColor = 0;
    s.showBorder = 1;
}

QString CaptionWithoutAccessMarks(const QString& caption) {
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            // A "&&" pair gives one "&" and its second "&" is skipped. A lone "&" drops itself and
            // keeps the next character, so "a&&b&c" becomes "a&bc" and a trailing "&" vanishes.
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
                text += QLatin1Char('&');
            ++i;
            if (i < caption.size() && caption.at(i) != QLatin1Char('&'))
                text += caption.at(i);
            continue;
        }
        text += caption.at(i);
    }
    return text;
}

}  // namespace button
