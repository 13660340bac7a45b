/*
 * Tests the registry-style settings store against its INI file in the test home. Read and Write
 * wrap RegReadString and RegWriteString for the current user, by default under RegSettingBase().
 * The base key's values sit at the file's top level as [General], and each subkey gets its own
 * section. The tests cover fallbacks that create no file, empty and non-string values, refused
 * keys, a damaged file mended by the next write, and two processes writing at once, for which this
 * test binary starts itself twice to run WriterChild.
 */
#include "services/modRegistry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSize>

#include "tests/support/fresh_home.h"

using namespace modRegistry;
using testing_support::InHome;

namespace {

const QString kSettings = RegSettingBase() + "\\Settings";

QString SettingsFile() {
    return InHome(".config/Marivane/Tavix Snipora.conf");
}

QString Read(const QString& name, const QString& fallback, const QString& key = RegSettingBase()) {
    return RegReadString(HKEY_CURRENT_USER, key, name, fallback);
}

void Write(const QString& name, const QString& data, const QString& key = RegSettingBase()) {
    std::int32_t root = HKEY_CURRENT_USER;
    RegWriteString(root, key, name, data);
}

QByteArray FileText() {
    QFile file(SettingsFile());
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

}  // namespace

TEST(Registry, CleanProfileGivesTheDefaults) {
    EXPECT_EQ(Read("ImageFormat", "jpg"), QString("jpg"));
    EXPECT_EQ(Read("ImageSize", "240x320"), QString("240x320"));
    EXPECT_EQ(Read("DefaultThemeColor", "&H2B2B2B"), QString("&H2B2B2B"));
    EXPECT_FALSE(QFile::exists(SettingsFile())) << "reading creates nothing";
}

TEST(Registry, ValuesLiveInAFileAUserCanEdit) {
    Write("Version", VersionText(2, 0), kSettings);
    Write("ImageSize", "800x600");
    EXPECT_EQ(Read("ImageSize", "240x320"), QString("800x600"));
    EXPECT_EQ(Read("Version", "", kSettings), QString("2.00"));
    // The base key's values at the top ([General]), the subkey as [Settings].
    const QByteArray text = FileText();
    EXPECT_TRUE(text.contains("[General]\nImageSize=800x600")) << text.constData();
    EXPECT_TRUE(text.contains("[Settings]\nVersion=2.00")) << text.constData();
}

TEST(Registry, EmptyStringIsKeptAndOtherTypesAreIgnored) {
    Write("ImageQuality", "");
    // An empty string is a stored value, so the fallback "100" is not used.
    EXPECT_EQ(Read("ImageQuality", "100"), QString(""));
    {
        // QSettings writes these non-string values straight into the top level, where the base
        // key's values live. The scope ends before the reads, so the file is written first.
        QSettings raw(SettingsFile(), QSettings::IniFormat);
        raw.setValue("DefaultThemeColor", QSize(4, 5));
        raw.setValue("ImageFormat", QStringList{"png", "jpg"});
    }
    // Values that are not strings are skipped, and the fallback comes back.
    EXPECT_EQ(Read("DefaultThemeColor", "&H2B2B2B"), QString("&H2B2B2B"));
    EXPECT_EQ(Read("ImageFormat", "jpg"), QString("jpg"));
}

TEST(Registry, VersionHasTwoMinorDigits) {
    EXPECT_EQ(VersionText(2, 0), QString("2.00"));
    EXPECT_EQ(VersionText(2, 5), QString("2.05"));
    EXPECT_EQ(VersionText(10, 12), QString("10.12"));
}

TEST(Registry, KeysOutsideTheUsersSoftwareAreNotStored) {
    std::int32_t machine = std::int32_t(0x80000002u);  // HKEY_LOCAL_MACHINE
    // These are three refused writes: another root, a key that climbs out with "..", and a key
    // that is not under Software.
    RegWriteString(machine, RegSettingBase(), "ImageSize", "1x1");
    Write("ImageSize", "1x1", "Software\\..\\..\\escape");
    Write("ImageSize", "1x1", "Marivane");
    EXPECT_TRUE(QDir(InHome(".config")).isEmpty()) << "nothing written anywhere";
    EXPECT_EQ(RegReadString(machine, RegSettingBase(), "ImageSize", "d"), QString("d"));
}

TEST(Registry, DamagedFileGivesDefaultsAndIsMendedByTheNextWrite) {
    QDir().mkpath(InHome(".config/Marivane"));
    QFile file(SettingsFile());
    file.open(QIODevice::WriteOnly);
    const QByteArray garbage("[General\n\x01\x02=\xff\xfe\n[[[=\n", 20);
    file.write(garbage);
    file.close();
    // The damaged file is read as holding nothing, so the fallback is returned.
    EXPECT_EQ(Read("ImageSize", "240x320"), QString("240x320"));
    Write("ImageSize", "800x600");
    EXPECT_EQ(Read("ImageSize", "240x320"), QString("800x600"));
    EXPECT_TRUE(FileText().contains("ImageSize=800x600")) << "written as a valid file";
}

// Run by SurvivesTwoWritersAtOnce in a child process: writes 100 values.
TEST(Registry, WriterChild) {
    const QString prefix = qEnvironmentVariable("SNIPORA_WRITER");
    if (prefix.isEmpty())
        GTEST_SKIP() << "only run as a child of SurvivesTwoWritersAtOnce";
    // Write into the parent test's settings, not this child's fresh home.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       qEnvironmentVariable("SNIPORA_WRITER_CONFIG"));
    for (int i = 0; i < 100; ++i)
        Write(prefix + QString::number(i), QString::number(i));
}

TEST(Registry, SurvivesTwoWritersAtOnce) {
    QList<QProcess*> writers;
    for (const char* prefix : {"a", "b"}) {
        // Each writer is this same test binary, found through /proc/self/exe and limited to
        // WriterChild, with its key prefix passed in the environment.
        auto* writer = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("SNIPORA_WRITER", prefix);
        env.insert("SNIPORA_WRITER_CONFIG", InHome(".config"));
        writer->setProcessEnvironment(env);
        writer->start(QFile::symLinkTarget("/proc/self/exe"),
                      {"--gtest_filter=Registry.WriterChild"});
        writers << writer;
    }
    for (QProcess* writer : writers) {
        // Waits up to 60 seconds for each child before failing.
        ASSERT_TRUE(writer->waitForFinished(60000));
        EXPECT_EQ(writer->exitCode(), 0);
        delete writer;
    }
    // Every value of both writers is there: none lost, the file intact.
    for (const char* prefix : {"a", "b"})
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ(Read(prefix + QString::number(i), "lost"), QString::number(i)) << prefix << i;
}
