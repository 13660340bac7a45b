#pragma once

#include <QFont>
#include <QObject>
#include <QString>

namespace toolkit {

// What a font object says, as a plain value: stored in property bags,
// compared with defaults, copied between controls.
struct FontAttributes {
    QString Name = QStringLiteral("MS Sans Serif");
    double Size = 8.25;  // points
    int Weight = 400;    // 100 thin … 400 normal … 700 bold … 900 black
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    int Charset = 0;  // kept and persisted; Qt picks glyphs by Unicode instead

    // Bold is a view of the weight: heavier than 550 reads as bold.
    bool Bold() const { return Weight > 550; }

    QFont ToQFont() const;
    static FontAttributes FromQFont(const QFont& font);

    friend bool operator==(const FontAttributes&, const FontAttributes&) = default;
};

// The standard font object: a font shared by reference between a control and
// its host, which tells its holders when one of its properties changes
// (FontChanged with the property's name), so each can redraw.
class StdFont : public QObject {
    Q_OBJECT

  public:
    explicit StdFont(QObject* parent = nullptr);
    explicit StdFont(const FontAttributes& attributes, QObject* parent = nullptr);

    QString Name() const { return attributes_.Name; }
    double Size() const { return attributes_.Size; }
    bool Bold() const { return attributes_.Bold(); }
    int Weight() const { return attributes_.Weight; }
    bool Italic() const { return attributes_.Italic; }
    bool Underline() const { return attributes_.Underline; }
    bool Strikethrough() const { return attributes_.Strikethrough; }
    int Charset() const { return attributes_.Charset; }

    void setName(const QString& name);
    // Sizes that are not positive and finite are refused (the size stays).
    void setSize(double points);
    // Bold sets the weight to 700, not bold to 400.
    void setBold(bool bold);
    // Weights outside 0…1000 are refused; 0 means "any", drawn normal.
    void setWeight(int weight);
    void setItalic(bool italic);
    void setUnderline(bool underline);
    void setStrikethrough(bool strikethrough);
    void setCharset(int charset);

    const FontAttributes& Attributes() const { return attributes_; }
    // Takes every property of `attributes`, one notification per property
    // that changes (Name, Size, Weight, Italic, Underline, Strikethrough, Charset).
    void setAttributes(const FontAttributes& attributes);

    QFont ToQFont() const { return attributes_.ToQFont(); }

  Q_SIGNALS:
    // Emitted after a property has changed (not when set to the same value).
    void FontChanged(const QString& propertyName);

  private:
    FontAttributes attributes_;
};

}  // namespace toolkit
