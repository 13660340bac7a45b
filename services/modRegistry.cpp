#include "services/modRegistry.h"

#include <QSettings>
#include <QStringList>
#include <memory>
#include <optional>

namespace modRegistry {

namespace {

// Where a key lives: the settings of one maker's product, and a group in it.
struct KeyLocation {
    QString maker;
    QString product;
    QString group;  // "" for the product's own values, "Settings" for its subkey
};

bool IsPlainName(const QString& part) {
    // Key names become file and folder names: nothing that leaves the folder.
    return !part.isEmpty() && part != "." && part != ".." && !part.contains('/') &&
           !part.contains(QChar(0));
}

std::optional<KeyLocation> Locate(std::int32_t root, const QString& subKey) {
    if (root != HKEY_CURRENT_USER)
        return std::nullopt;
    const QStringList parts = subKey.split('\\', Qt::SkipEmptyParts);
    if (parts.size() < 3 || parts[0].compare("Software", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    for (const QString& part : parts)
        if (!IsPlainName(part))
            return std::nullopt;
    return KeyLocation{parts[1], parts[2], parts.mid(3).join('/')};
}

std::unique_ptr<QSettings> Open(const KeyLocation& key) {
    // QSettings locks the file while it merges and writes it, and replaces
    // it atomically, so two running copies never leave it half written.
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                key.maker, key.product);
    if (!key.group.isEmpty())
        settings->beginGroup(key.group);
    return settings;
}

}  // namespace

QString RegSettingBase() {
    return QStringLiteral("Software\\Marivane\\Tavix Snipora");
}

QString VersionText(int major, int minor) {
    return QStringLiteral("%1.%2").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
}

void RegWriteString(std::int32_t& root, const QString& subKey, const QString& valueName,
                    const QString& data) {
    const auto key = Locate(root, subKey);
    if (!key || valueName.isEmpty())
        return;
    const auto settings = Open(*key);
    // An unreadable file is left alone rather than replaced by a guess.
    if (settings->status() == QSettings::AccessError)
        return;
    settings->setValue(valueName, data);
    settings->sync();
}

QString RegReadString(std::int32_t root, const QString& subKey, const QString& valueName,
                      const QString& defaultValue) {
    const auto key = Locate(root, subKey);
    if (!key || valueName.isEmpty())
        return defaultValue;
    const auto settings = Open(*key);
    // A damaged or unreadable file gives the defaults.
    if (settings->status() != QSettings::NoError)
        return defaultValue;
    const QVariant value = settings->value(valueName);
    // Only a string is a string: a list ("a, b"), a number written by a tool
    // as a typed value (@Variant, @ByteArray...) or nothing gives the default.
    if (value.typeId() != QMetaType::QString)
        return defaultValue;
    return value.toString();
}

}  // namespace modRegistry
