// Reading string values within buffer bounds, with and without a stored terminator.
#include "registry_key.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "test_support.h"

namespace {

// Values are stored byte for byte in a private registry and read back through RegistryKey into a
// deliberately small buffer. The table walks the lengths around that buffer's limit, with and
// without a stored terminator, and the last test covers the choice between two keys and a number
// read from text.
const char kKey[] = "Software\\Pairwell Registry Test";

// Stores `bytes` exactly as given: a terminator only when the case puts one there.
void StoreBytes(const char* name, DWORD type, const std::string& bytes) {
  // RegCreateKeyExA also opens a key that already exists, so each case simply overwrites the value
  // of the one before.
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE,
                                           nullptr, &key, nullptr));
  // A guard byte after the data: the platform must not take a zero there for a terminator.
  std::string data = bytes + '#';
  // The size passed leaves out the '#', so the guard lies in memory behind the data but is not
  // part of the value.
  EXPECT_EQ(ERROR_SUCCESS, RegSetValueExA(key, name, 0, type,
                                          reinterpret_cast<const BYTE*>(data.data()),
                                          static_cast<DWORD>(bytes.size())));
  RegCloseKey(key);
}

struct TextCase {
  const char* label;
  DWORD type;
  std::string stored;  // the value's bytes
  int result;
  const char* text;    // what the 8-byte buffer holds afterwards
};

TEST(RegistryKey, ReadTextStaysWithinTheBuffer) {
  pwtest::PrivateRegistry registry;
  // Explicit lengths keep the zero byte in a std::string: ("abc\0", 4) stores four bytes, plain
  // "abc" three. Seven characters fit the 8 bytes either way, as the reader supplies a missing
  // terminator; eight would need nine bytes, so they are refused and not cut.
  const TextCase kCases[] = {
      {"terminated", REG_SZ, std::string("abc\0", 4), kPwOk, "abc"},
      {"no terminator", REG_SZ, "abc", kPwOk, "abc"},
      {"expand string", REG_EXPAND_SZ, std::string("%x%\0", 4), kPwOk, "%x%"},
      {"seven and a terminator fill it", REG_SZ, std::string("abcdefg\0", 8), kPwOk, "abcdefg"},
      {"seven without terminator", REG_SZ, "abcdefg", kPwOk, "abcdefg"},
      {"eight without terminator", REG_SZ, "abcdefgh", kPwTooLong, ""},
      {"eight and a terminator", REG_SZ, std::string("abcdefgh\0", 9), kPwTooLong, ""},
      {"much longer", REG_SZ, std::string(100, 'x'), kPwTooLong, ""},
      {"not a string", REG_BINARY, "abc", kPwNotFound, ""},
      {"empty", REG_SZ, "", kPwOk, ""},
  };
  for (const TextCase& c : kCases) {
    StoreBytes("value", c.type, c.stored);
    RegistryKey key(HKEY_CURRENT_USER, kKey);
    ASSERT_TRUE(key.IsOpen());
    // Four bytes more than ReadText is told about; the first of them must still be '*' afterwards.
    char buffer[8 + 4];
    memset(buffer, '*', sizeof buffer);
    EXPECT_EQ(c.result, key.ReadText("value", buffer, 8)) << c.label;
    EXPECT_STREQ(c.text, buffer) << c.label;
    EXPECT_EQ('*', buffer[8]) << c.label << ": written past the buffer";
  }
  RegistryKey key(HKEY_CURRENT_USER, kKey);
  char buffer[8];
  EXPECT_EQ(kPwNotFound, key.ReadText("absent", buffer, sizeof buffer));
  EXPECT_STREQ("", buffer);
}

TEST(RegistryKey, OpensTheFirstThatExistsAndReadsNumbers) {
  pwtest::PrivateRegistry registry;
  RegistryKey key;
  EXPECT_FALSE(key.OpenFirst(HKEY_CURRENT_USER, "Software\\Absent", HKEY_LOCAL_MACHINE,
                             "Software\\Absent"));
  pwtest::PrivateRegistry::SetText(HKEY_LOCAL_MACHINE, kKey, "text", "x");
  // The key exists only under the machine root, so success here means the second choice was tried.
  // The same object is used again after its failed open.
  ASSERT_TRUE(key.OpenFirst(HKEY_CURRENT_USER, kKey, HKEY_LOCAL_MACHINE, kKey));
  DWORD number = 0;
  // A string value is not converted to a number, and the failed read leaves the key usable for the
  // text read below.
  EXPECT_FALSE(key.ReadNumber("text", &number));
  char buffer[4];
  EXPECT_EQ(kPwOk, key.ReadText("text", buffer, sizeof buffer));
  EXPECT_STREQ("x", buffer);
}

}  // namespace
