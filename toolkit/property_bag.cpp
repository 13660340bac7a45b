/*
 * Stores form properties as QVariants keyed by name, and converts them on read, comparison, JSON
 * save and JSON load. ReadProperty converts a stored value to the type of the caller's default
 * through ConvertPropertyValue. WriteProperty drops any value equal to its default, judged by
 * SamePropertyValue, so only changed properties are kept. ToJson and FromJson map each value kind
 * to a JSON form, tagging pictures with "$picture" and fonts with "$font" to tell them apart from
 * nested bags. Load resolves picture file names against the form file's folder, and names that are
 * empty or start with '$' are refused on both write and load.
 */
#include "toolkit/property_bag.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSaveFile>
#include <cmath>
#include <cstdint>
#include <limits>

#include "toolkit/picture.h"
#include "toolkit/round_half_even.h"
#include "toolkit/std_font.h"

namespace toolkit {

namespace {

// The kinds a form file can hold; an Unsupported value can be neither written nor saved.
enum class ValueKind { Unsupported, Bool, Number, Text, Picture, Font, Bag };

// Every integer width, signed or unsigned, including the char types, counts as a number.
bool IsIntegerType(const QMetaType type) {
    switch (type.id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return true;
        default:
            return false;
    }
}

// Integer types are tested before the switch so that all of them map to Number. A user type is
// matched by its meta type, and anything else, such as a date, is Unsupported.
ValueKind KindOf(const QVariant& value) {
    const QMetaType type = value.metaType();
    if (IsIntegerType(type))
        return ValueKind::Number;
    switch (type.id()) {
        case QMetaType::Bool:
            return ValueKind::Bool;
        case QMetaType::Double:
        case QMetaType::Float:
            return ValueKind::Number;
        case QMetaType::QString:
            return ValueKind::Text;
        default:
            break;
    }
    if (type == QMetaType::fromType<Picture>())
        return ValueKind::Picture;
    if (type == QMetaType::fromType<FontAttributes>())
        return ValueKind::Font;
    if (type == QMetaType::fromType<PropertyBag>())
        return ValueKind::Bag;
    return ValueKind::Unsupported;
}

// A truth value, number or numeric text as a double (True is -1).
std::optional<double> AsNumber(const QVariant& value) {
    // Text is trimmed and read with the C locale, so " 8.25 " is 8.25 whatever the system locale
    // is, while "8,25" fails.
    switch (KindOf(value)) {
        case ValueKind::Bool:
            return value.toBool() ? -1.0 : 0.0;
        case ValueKind::Number:
            return value.toDouble();
        case ValueKind::Text: {
            bool ok = false;
            const double number = QLocale::c().toDouble(value.toString().trimmed(), &ok);
            if (ok)
                return number;
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

// A whole number in [low, high], or nothing; halves round to even.
std::optional<std::int64_t> WholeIn(double number, double low, double high) {
    // NaN and infinities are refused. The range is checked after rounding, so 255.4 fits [0, 255]
    // but 255.5 rounds to 256 and does not.
    if (!std::isfinite(number))
        return std::nullopt;
    const double rounded = RoundHalfEven(number);
    if (rounded < low || rounded > high)
        return std::nullopt;
    return static_cast<std::int64_t>(rounded);
}

QVariant ToBool(const QVariant& stored) {
    // The words True and False are matched in any letter case, with surrounding spaces ignored.
    // Other text goes through AsNumber, so "0" is false and "-1" is true.
    if (KindOf(stored) == ValueKind::Text) {
        const QString text = stored.toString().trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    const auto number = AsNumber(stored);
    // Unreadable text and NaN give an invalid QVariant rather than false.
    if (!number || std::isnan(*number))
        return {};
    return *number != 0.0;
}

QVariant ToText(const QVariant& stored) {
    switch (KindOf(stored)) {
        case ValueKind::Text:
            return stored.toString();
        case ValueKind::Bool:
            return stored.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case ValueKind::Number:
            // Integers print without a decimal point. Other numbers print with 17 significant
            // digits so the text reads back as the same double; for example, 0.1 prints as
            // 0.10000000000000001.
            if (IsIntegerType(stored.metaType()))
                return QString::number(stored.toLongLong());
            return QString::number(stored.toDouble(), 'g', 17);
        default:
            return {};
    }
}

// Integers: a 32-bit (or 16-bit) value may come back signed or unsigned; it
// keeps its bits, so &H8000000F survives being read into either type.
QVariant ToInteger(const QVariant& stored, const QMetaType type) {
    const auto number = AsNumber(stored);
    if (!number)
        return {};
    // k31 is 2^31 and k32 is 2^32, so a 32-bit target accepts anything from -2^31 to 2^32 - 1,
    // covering both the signed and the unsigned range.
    constexpr double k31 = 2147483648.0, k32 = 4294967296.0;
    switch (type.id()) {
        case QMetaType::Int:
        case QMetaType::UInt: {
            const auto whole = WholeIn(*number, -k31, k32 - 1);
            if (!whole)
                return {};
            // Keeping the low 32 bits makes -1 read as 4294967295 into UInt, and 4294967295 read
            // as -1 into Int.
            const auto bits = static_cast<std::uint32_t>(*whole);
            if (type.id() == QMetaType::Int)
                return QVariant(static_cast<std::int32_t>(bits));
            return QVariant(bits);
        }
        case QMetaType::Short:
        case QMetaType::UShort: {
            // The same holds for 16 bits: -1 reads as 65535 into UShort, and 65535 reads as -1
            // into Short.
            const auto whole = WholeIn(*number, -32768, 65535);
            if (!whole)
                return {};
            const auto bits = static_cast<std::uint16_t>(*whole);
            if (type.id() == QMetaType::Short)
                return QVariant::fromValue(static_cast<short>(bits));
            return QVariant::fromValue(static_cast<ushort>(bits));
        }
        case QMetaType::UChar: {
            // UChar accepts only 0 to 255; a negative value is refused here, not wrapped as in the
            // wider types.
            const auto whole = WholeIn(*number, 0, 255);
            if (!whole)
                return {};
            return QVariant::fromValue(static_cast<uchar>(*whole));
        }
        default: {
            const bool isChar = type.id() == QMetaType::Char || type.id() == QMetaType::SChar;
            const bool isUnsigned =
                type.id() == QMetaType::ULongLong || type.id() == QMetaType::ULong;
            // 64-bit values are exact up to 2^53, all a form file holds.
            const double low = isChar ? -128 : isUnsigned ? 0.0 : -9.2e18;
            const double high = isChar ? 127 : isUnsigned ? 1.8e19 : 9.2e18;
            const auto whole = WholeIn(*number, low, high);
            if (!whole)
                return {};
            QVariant result = QVariant::fromValue(static_cast<qint64>(*whole));
            // If convert cannot produce the requested type, the read gives an invalid QVariant.
            if (!result.convert(type))
                return {};
            return result;
        }
    }
}

// --- JSON ---------------------------------------------------------------

constexpr auto kPictureTag = "$picture";
// These tags mark a JSON object as a picture or a font rather than a nested bag. Property names
// may not start with '$', so a bag's own keys can never collide with them.
constexpr auto kFontTag = "$font";

// The error text is optional; a null pointer simply drops it.
void SetError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

QJsonObject FontToJson(const FontAttributes& font) {
    return {{"Name", font.Name},           {"Size", font.Size},
            {"Weight", font.Weight},       {"Italic", font.Italic},
            {"Underline", font.Underline}, {"Strikethrough", font.Strikethrough},
            {"Charset", font.Charset}};
}

// A missing Name or Size keeps the FontAttributes default, missing flags read as false, and a
// missing Charset reads as 0. Weight takes precedence over Bold; Bold true on its own gives weight
// 700.
FontAttributes FontFromJson(const QJsonObject& object) {
    FontAttributes font;
    font.Name = object.value("Name").toString(font.Name);
    font.Size = object.value("Size").toDouble(font.Size);
    if (object.contains("Weight"))
        font.Weight = object.value("Weight").toInt(font.Weight);
    else if (object.value("Bold").toBool())
        font.Weight = 700;
    font.Italic = object.value("Italic").toBool();
    font.Underline = object.value("Underline").toBool();
    font.Strikethrough = object.value("Strikethrough").toBool();
    font.Charset = object.value("Charset").toInt();
    return font;
}

QJsonValue PictureToJson(const Picture& picture) {
    // A null picture is saved as JSON null, which FromJsonValue reads back as a null Picture.
    if (picture.isNull())
        return QJsonValue::Null;
    // The image is PNG-encoded in memory and stored as Base64 text inside {"$picture": {"kind",
    // "png"}}.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // PNG keeps an icon's mask as the alpha channel, and every pixel exactly.
    QImageWriter(&buffer, "png")
        .write(picture.kind() == Picture::Kind::Icon ? picture.ToArgb32() : picture.image());
    const QString kind = picture.kind() == Picture::Kind::Icon ? "icon" : "bitmap";
    return QJsonObject{
        {kPictureTag, QJsonObject{{"kind", kind}, {"png", QString::fromLatin1(png.toBase64())}}}};
}

std::optional<Picture> PictureFromJson(const QJsonObject& object, const QDir& folder,
                                       QString* error) {
    // A missing kind means bitmap, and any text other than bitmap or icon fails. Inline png data
    // takes precedence over a file reference when both are present.
    const QString kindText = object.value("kind").toString("bitmap");
    if (kindText != "bitmap" && kindText != "icon") {
        SetError(error, QStringLiteral("unknown picture kind \"%1\"").arg(kindText));
        return std::nullopt;
    }
    const auto kind = kindText == "icon" ? Picture::Kind::Icon : Picture::Kind::Bitmap;
    QImage image;
    if (object.contains("png")) {
        const auto decoded = QByteArray::fromBase64Encoding(
            object.value("png").toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            image.loadFromData(*decoded, "PNG");
        if (image.isNull()) {
            SetError(error, QStringLiteral("a picture's PNG data cannot be read"));
            return std::nullopt;
        }
    } else if (object.contains("file")) {
        // A relative file name is taken from the form file's folder; an absolute one is used as it
        // is.
        const QString path = folder.filePath(object.value("file").toString());
        // An icon stored in an .ico file goes through LoadIcon so its mask is built. Any other
        // file, including an icon in another format, is read by QImageReader.
        if (kind == Picture::Kind::Icon && path.endsWith(".ico", Qt::CaseInsensitive)) {
            const Picture icon = Picture::LoadIcon(path, error);
            if (icon.isNull())
                return std::nullopt;
            return icon;
        }
        QImageReader reader(path);
        image = reader.read();
        if (image.isNull()) {
            SetError(error, QStringLiteral("picture \"%1\": %2").arg(path, reader.errorString()));
            return std::nullopt;
        }
    } else {
        SetError(error, QStringLiteral("a picture needs \"png\" or \"file\""));
        return std::nullopt;
    }
    return Picture(std::move(image), kind);
}

// Integers leave through toLongLong; an Unsupported value gives Undefined.
QJsonValue ToJsonValue(const QVariant& value) {
    switch (KindOf(value)) {
        case ValueKind::Bool:
            return value.toBool();
        case ValueKind::Number:
            if (IsIntegerType(value.metaType()))
                return value.toLongLong();
            return value.toDouble();
        case ValueKind::Text:
            return value.toString();
        case ValueKind::Picture:
            return PictureToJson(value.value<Picture>());
        case ValueKind::Font:
            return QJsonObject{{kFontTag, FontToJson(value.value<FontAttributes>())}};
        case ValueKind::Bag:
            return value.value<PropertyBag>().ToJson();
        case ValueKind::Unsupported:
            break;
    }
    return QJsonValue::Undefined;
}

// JSON holds only doubles, so the type is recovered from the value: 3.0 comes back as qint64 3,
// while 8.25 or any whole number beyond ±2^53 stays a double. ReadProperty later converts to the
// caller's type.
std::optional<QVariant> FromJsonValue(const QString& key, const QJsonValue& json,
                                      const QDir& folder, QString* error) {
    switch (json.type()) {
        case QJsonValue::Bool:
            return QVariant(json.toBool());
        case QJsonValue::Double: {
            const double number = json.toDouble();
            // Whole numbers come back as whole numbers, 8.25 as a double.
            if (std::trunc(number) == number && std::fabs(number) <= 9007199254740992.0)
                return QVariant(static_cast<qint64>(number));
            return QVariant(number);
        }
        case QJsonValue::String:
            return QVariant(json.toString());
        case QJsonValue::Null:
            return QVariant::fromValue(Picture());  // an object set to nothing
        // An object with "$picture" is read as a picture, and one with "$font" as a font. Any
        // other object is read as a nested bag, which fails if one of its keys starts with '$'.
        case QJsonValue::Object: {
            const QJsonObject object = json.toObject();
            if (object.contains(kPictureTag)) {
                auto picture = PictureFromJson(object.value(kPictureTag).toObject(), folder, error);
                if (!picture)
                    return std::nullopt;
                return QVariant::fromValue(*picture);
            }
            if (object.contains(kFontTag))
                return QVariant::fromValue(FontFromJson(object.value(kFontTag).toObject()));
            auto bag = PropertyBag::FromJson(object, folder, error);
            if (!bag)
                return std::nullopt;
            return QVariant::fromValue(*bag);
        }
        // Arrays fall through to the error below.
        default:
            break;
    }
    SetError(error, QStringLiteral("\"%1\": a value of a kind a form file does not hold").arg(key));
    return std::nullopt;
}

}  // namespace

// A value already of the requested type comes back unchanged. Otherwise an invalid QVariant means
// the stored value cannot be read as that type.
QVariant ConvertPropertyValue(const QVariant& stored, const QMetaType type) {
    if (stored.metaType() == type)
        return stored;
    switch (type.id()) {
        case QMetaType::Bool:
            return ToBool(stored);
        case QMetaType::Double:
        case QMetaType::Float: {
            const auto number = AsNumber(stored);
            if (!number)
                return {};
            // For Float the double is narrowed by the conversion.
            QVariant result(*number);
            result.convert(type);
            return result;
        }
        case QMetaType::QString:
            return ToText(stored);
        default:
            if (IsIntegerType(type))
                return ToInteger(stored, type);
            return {};  // pictures, fonts and bags only ever read as themselves
    }
}

// Booleans and numbers compare by value across types: true equals -1, false equals 0, and int 5
// equals double 5.0. Two integers compare as 64-bit values, so large ones stay exact.
bool SamePropertyValue(const QVariant& a, const QVariant& b) {
    const ValueKind kindA = KindOf(a), kindB = KindOf(b);
    const auto numeric = [](ValueKind kind) {
        return kind == ValueKind::Bool || kind == ValueKind::Number;
    };
    if (numeric(kindA) && numeric(kindB)) {
        if (IsIntegerType(a.metaType()) && IsIntegerType(b.metaType()))
            return a.toLongLong() == b.toLongLong();
        // Both sides are Bool or Number here, and AsNumber always returns a value for those kinds.
        return *AsNumber(a) == *AsNumber(b);
    }
    // Values of different kinds are unequal, so the text "5" does not equal the number 5.
    if (kindA != kindB)
        return false;
    switch (kindA) {
        case ValueKind::Text:
            return a.toString() == b.toString();
        case ValueKind::Picture:
            return a.value<Picture>() == b.value<Picture>();
        case ValueKind::Font:
            return a.value<FontAttributes>() == b.value<FontAttributes>();
        case ValueKind::Bag:
            return a.value<PropertyBag>() == b.value<PropertyBag>();
        // Unsupported values are never equal, not even to themselves.
        default:
            return false;
    }
}

// With no default, a missing key gives the invalid default and a present one comes back as stored.
// With a default, the stored value is converted to the default's type, and a value that cannot be
// converted gives an invalid QVariant, not the default.
QVariant PropertyBag::ReadProperty(const QString& key, const QVariant& defaultValue) const {
    const auto found = values_.constFind(key);
    if (found == values_.constEnd())
        return defaultValue;
    if (!defaultValue.isValid())
        return *found;
    return ConvertPropertyValue(*found, defaultValue.metaType());
}

// An empty name, a name starting with '$' or a value of an unsupported kind returns false and
// leaves the bag unchanged. A value equal to the given default removes the key instead, so writing
// Width 100 with default 100 deletes any earlier Width.
bool PropertyBag::WriteProperty(const QString& key, const QVariant& value,
                                const QVariant& defaultValue) {
    if (key.isEmpty() || key.startsWith('$') || KindOf(value) == ValueKind::Unsupported)
        return false;
    if (defaultValue.isValid() && SamePropertyValue(value, defaultValue))
        values_.remove(key);
    else
        values_.insert(key, value);
    return true;
}

QJsonObject PropertyBag::ToJson() const {
    QJsonObject object;
    // Nested bags recurse through ToJsonValue into nested objects.
    for (auto it = values_.constBegin(); it != values_.constEnd(); ++it)
        object.insert(it.key(), ToJsonValue(it.value()));
    return object;
}

std::optional<PropertyBag> PropertyBag::FromJson(const QJsonObject& object, const QDir& folder,
                                                 QString* error) {
    PropertyBag bag;
    // Stops at the first bad key or value, so a partly read bag is never returned.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (it.key().isEmpty() || it.key().startsWith('$')) {
            SetError(error, QStringLiteral("\"%1\" is not a property name").arg(it.key()));
            return std::nullopt;
        }
        auto value = FromJsonValue(it.key(), it.value(), folder, error);
        if (!value)
            return std::nullopt;
        bag.values_.insert(it.key(), *value);
    }
    return bag;
}

bool PropertyBag::Save(const QString& path, QString* error) const {
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed save
    // leaves any old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        SetError(error, file.errorString());
        return false;
    }
    const QByteArray text = QJsonDocument(ToJson()).toJson(QJsonDocument::Indented);
    if (file.write(text) != text.size() || !file.commit()) {
        SetError(error, file.errorString());
        return false;
    }
    return true;
}

std::optional<PropertyBag> PropertyBag::Load(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(error, file.errorString());
        return std::nullopt;
    }
    QJsonParseError parseError;
    // parseError explains malformed JSON; valid JSON that is not an object is refused next.
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (document.isNull()) {
        SetError(error, parseError.errorString());
        return std::nullopt;
    }
    if (!document.isObject()) {
        SetError(error, QStringLiteral("a form file holds one JSON object"));
        return std::nullopt;
    }
    // The absolute folder of the form file lets relative picture names resolve beside it, whatever
    // the current directory is.
    return FromJson(document.object(), QFileInfo(path).absoluteDir(), error);
}

// Two bags are equal when they hold the same keys with values equal by SamePropertyValue, so int 1
// and double 1.0 under the same key match.
bool operator==(const PropertyBag& a, const PropertyBag& b) {
    if (a.values_.size() != b.values_.size())
        return false;
    for (auto it = a.values_.constBegin(); it != a.values_.constEnd(); ++it) {
        const auto other = b.values_.constFind(it.key());
        if (other == b.values_.constEnd() || !SamePropertyValue(it.value(), *other))
            return false;
    }
    return true;
}

}  // namespace toolkit
