// Reading the registry: value sizes, types, names without regard to case and what is missing.
// The values are put in place by the emulated desktop's control API, on Windows by the registry
// functions; the reads are the same on both.
#include <cstring>
#include <string>
#include <vector>

#include "support/emulated_desktop.h"

namespace {

constexpr const char* kTestsKey = "Software\\Lornette tests";
constexpr const char* kKey = "Software\\Lornette tests\\Registry";
const std::string kPath = "C:\\x.exe";  // stored with its terminator, 9 bytes

class RegistryTest : public test_support::EmulatedDesktopTest {
  protected:
    void SetUp() override {
        EmulatedDesktopTest::SetUp();
        store("Path", REG_SZ, {kPath.begin(), kPath.end() + 1});
        store("Count", REG_DWORD, {7, 0, 0, 0});
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    }

    void TearDown() override {
        RegCloseKey(key);
#ifdef _WIN32
        RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
        RegDeleteKeyA(HKEY_CURRENT_USER, kTestsKey);
#endif
        EmulatedDesktopTest::TearDown();
    }

    static void store(const char* name, DWORD type, const std::vector<std::uint8_t>& data) {
#ifdef _WIN32
        HKEY created = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                                  &created, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(created, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
        RegCloseKey(created);
#else
        emu::control::setRegistryValue(HKEY_CURRENT_USER, kKey, name, type, data);
#endif
    }

    HKEY key = nullptr;
};

TEST_F(RegistryTest, AStringValueIsReadWithItsTypeAndTerminator) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    ASSERT_EQ(RegQueryValueExA(key, "Path", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(size, kPath.size() + 1);

    std::vector<BYTE> data(size, 0xFF);
    ASSERT_EQ(RegQueryValueExA(key, "Path", nullptr, nullptr, data.data(), &size), ERROR_SUCCESS);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.data())), kPath);
}

TEST_F(RegistryTest, ATooSmallBufferGivesMoreDataAndTheSizeNeeded) {
    BYTE data[3] = {};
    DWORD size = sizeof data;
    EXPECT_EQ(RegQueryValueExA(key, "Path", nullptr, nullptr, data, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, kPath.size() + 1);
}

TEST_F(RegistryTest, ValueNamesIgnoreCaseAndNumbersKeepTheirType) {
    DWORD type = REG_NONE;
    DWORD value = 0;
    DWORD size = sizeof value;
    ASSERT_EQ(
        RegQueryValueExA(key, "COUNT", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
        ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(value, 7u);
}

TEST_F(RegistryTest, MissingValuesAndKeysAreNotFound) {
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    HKEY missing = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Lornette tests\\Missing", 0, KEY_READ,
                            &missing),
              ERROR_FILE_NOT_FOUND);
}

}  // namespace
