/*
 * Converts font attributes to and from QFont and implements StdFont's setters. Each setter
 * compares the new value with the stored one and returns early when nothing changes, so
 * FontChanged fires once per actual change. setAttributes goes through those same setters, so it
 * keeps their checks and emits one signal for each property that changes.
 */
#include "toolkit/std_font.h"

#include <cmath>

namespace toolkit {

QFont FontAttributes::ToQFont() const {
    QFont font(Name);
    font.setPointSizeF(Size);
    // A weight of 0 ("any") is drawn as 400. qBound keeps the value within the 1..1000 range that
    // QFont::Weight takes.
    const int weight = Weight == 0 ? 400 : Weight;
    font.setWeight(static_cast<QFont::Weight>(qBound(1, weight, 1000)));
    font.setItalic(Italic);
    font.setUnderline(Underline);
    font.setStrikeOut(Strikethrough);
    return font;
}

FontAttributes FontAttributes::FromQFont(const QFont& font) {
    FontAttributes attributes;
    attributes.Name = font.family();
    // A font without a point size (pointSizeF reports -1 when it is set in pixels) keeps the
    // default 8.25.
    if (font.pointSizeF() > 0)
        attributes.Size = font.pointSizeF();
    attributes.Weight = font.weight();
    attributes.Italic = font.italic();
    attributes.Underline = font.underline();
    attributes.Strikethrough = font.strikeOut();
    return attributes;
}

StdFont::StdFont(QObject* parent) : QObject(parent) {}

StdFont::StdFont(const FontAttributes& attributes, QObject* parent)
    : QObject(parent), attributes_(attributes) {}

void StdFont::setName(const QString& name) {
    if (name == attributes_.Name)
        return;
    attributes_.Name = name;
    Q_EMIT FontChanged(QStringLiteral("Name"));
}

void StdFont::setSize(double points) {
    // isfinite refuses NaN and infinity. The equality check stops a signal for an unchanged size.
    if (!std::isfinite(points) || points <= 0 || points == attributes_.Size)
        return;
    attributes_.Size = points;
    Q_EMIT FontChanged(QStringLiteral("Size"));
}

void StdFont::setBold(bool bold) {
    // Compares boldness, not weight. setBold(true) on weight 600 returns early, because 600
    // already reads as bold, so the weight stays 600.
    if (bold == attributes_.Bold())
        return;
    attributes_.Weight = bold ? 700 : 400;
    Q_EMIT FontChanged(QStringLiteral("Bold"));
}

void StdFont::setWeight(int weight) {
    // The range 0..1000 is inclusive. A weight of 1200 is ignored without notice.
    if (weight < 0 || weight > 1000 || weight == attributes_.Weight)
        return;
    attributes_.Weight = weight;
    Q_EMIT FontChanged(QStringLiteral("Weight"));
}

void StdFont::setItalic(bool italic) {
    if (italic == attributes_.Italic)
        return;
    attributes_.Italic = italic;
    Q_EMIT FontChanged(QStringLiteral("Italic"));
}

void StdFont::setUnderline(bool underline) {
    if (underline == attributes_.Underline)
        return;
    attributes_.Underline = underline;
    Q_EMIT FontChanged(QStringLiteral("Underline"));
}

void StdFont::setStrikethrough(bool strikethrough) {
    if (strikethrough == attributes_.Strikethrough)
        return;
    attributes_.Strikethrough = strikethrough;
    Q_EMIT FontChanged(QStringLiteral("Strikethrough"));
}

void StdFont::setCharset(int charset) {
    if (charset == attributes_.Charset)
        return;
    attributes_.Charset = charset;
    Q_EMIT FontChanged(QStringLiteral("Charset"));
}

void StdFont::setAttributes(const FontAttributes& attributes) {
    setName(attributes.Name);
    // An invalid Size, such as 0, is skipped while the other properties are still taken, so the
    // result can differ from `attributes`.
    setSize(attributes.Size);
    // Copies the exact weight and signals "Weight", never "Bold".
    setWeight(attributes.Weight);
    setItalic(attributes.Italic);
    setUnderline(attributes.Underline);
    setStrikethrough(attributes.Strikethrough);
    // Signals come in the order of these calls, Charset last.
    setCharset(attributes.Charset);
}

}  // namespace toolkit
