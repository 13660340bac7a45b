#pragma once

#include <QString>
#include <cstdint>

// The user's settings, kept the way the product always kept them: string
// values under "Software\Marivane\Tavix Snipora" and its subkey "Settings".
// On Linux that is $XDG_CONFIG_HOME/Marivane/Tavix Snipora.conf (the base
// key's values at its top level, the subkey as the group [Settings]); on
// Windows the real registry key. Subkeys are written with "\" separators.
namespace modRegistry {

inline constexpr std::int32_t HKEY_CURRENT_USER = std::int32_t(0x80000001u);

// "Software\Marivane\Tavix Snipora": the base key of every value.
QString RegSettingBase();

// The stored form of a version: major, ".", minor with two digits ("2.00").
QString VersionText(int major, int minor);

// Stores `data` as the string value `valueName` of `subKey`, creating the
// key as needed. Failures are not reported: the value is then not stored.
// Only HKEY_CURRENT_USER and keys of the form Software\Maker\Product[\...]
// are kept; anything else is not stored.
void RegWriteString(std::int32_t& root, const QString& subKey, const QString& valueName,
                    const QString& data);

// The string value `valueName` of `subKey`, or `defaultValue` when the key
// or value is missing, the value is not a string, or the settings file is
// damaged or unreadable. A stored empty string gives the empty text.
QString RegReadString(std::int32_t root, const QString& subKey, const QString& valueName,
                      const QString& defaultValue);

}  // namespace modRegistry
