#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class QJsonObject;
class QJsonValue;
class QDir;

namespace toolkit {

// A control's persisted properties: one value per key, each read back with a
// default. Values are truth values, numbers, texts, pictures
// (toolkit::Picture), fonts (toolkit::FontAttributes) and nested bags (a form
// file keeps one bag per control inside the form's bag).
//
// A bag is saved as a small JSON "form file":
//   { "Caption": "&OK", "Enabled": false, "BackColor": 15591915,
//     "Font": { "$font": { "Name": "Trebuchet MS", "Size": 8.25, "Weight": 700 } },
//     "Icon": { "$picture": { "kind": "icon", "png": "<base64>" } },
//     "ctlButton1": { "Caption": "Go" } }
// A picture may instead name a file relative to the form file's folder
// ({ "$picture": { "kind": "bitmap", "file": "Skin/top.bmp" } }); a picture
// set to nothing is null.
class PropertyBag {
  public:
    // The stored value of `key`, or `defaultValue` when the key is missing.
    // With a valid default the stored value is converted to the default's type
    // (numbers round half to even; a truth value reads as -1 or 0 as a
    // number; a 32-bit value keeps its bits whether read signed or unsigned);
    // a stored value that cannot be converted reads as an invalid QVariant, so
    // the caller can leave its property as it was.
    QVariant ReadProperty(const QString& key, const QVariant& defaultValue = {}) const;

    // ReadProperty as a T, `defaultValue` when the key is missing or unreadable.
    template <typename T>
    T Read(const QString& key, const T& defaultValue) const {
        const QVariant value = ReadProperty(key, QVariant::fromValue(defaultValue));
        return value.isValid() ? value.value<T>() : defaultValue;
    }

    // Stores `value` under `key`, replacing what the key held. A value equal
    // to a valid `defaultValue` is left out (the key is removed, so reading it
    // gives the default again); without a default it is always stored.
    // Returns false, storing nothing, for a key starting with "$" or a value
    // of a type the form file cannot hold.
    bool WriteProperty(const QString& key, const QVariant& value,
                       const QVariant& defaultValue = {});

    bool Contains(const QString& key) const { return values_.contains(key); }
    QStringList Keys() const { return values_.keys(); }
    bool isEmpty() const { return values_.isEmpty(); }
    void Clear() { values_.clear(); }

    // The form file. Saving writes a new file beside the old one and renames
    // it over, so a failed save keeps the old file whole.
    bool Save(const QString& path, QString* error = nullptr) const;
    static std::optional<PropertyBag> Load(const QString& path, QString* error = nullptr);

    // The same as JSON; `folder` resolves pictures given by file name.
    QJsonObject ToJson() const;
    static std::optional<PropertyBag> FromJson(const QJsonObject& object, const QDir& folder,
                                               QString* error = nullptr);

    friend bool operator==(const PropertyBag& a, const PropertyBag& b);
    friend bool operator!=(const PropertyBag& a, const PropertyBag& b) { return !(a == b); }

  private:
    QMap<QString, QVariant> values_;
};

// Whether two property values are the same for saving: numbers and truth
// values by value (True is -1), texts exactly, pictures by pixels.
bool SamePropertyValue(const QVariant& a, const QVariant& b);

// `stored` converted to `type` by the rules of PropertyBag::ReadProperty;
// invalid when it cannot be.
QVariant ConvertPropertyValue(const QVariant& stored, QMetaType type);

}  // namespace toolkit
