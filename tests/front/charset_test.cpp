#include "front/terminal/cells/charset.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/temp_dir.h"

namespace {

using front::Charset;

TEST(CharsetTest, AsciiAndUtf8) {
  std::string out;
  Charset::Utf8().Append(out, U'\u2554');
  Charset::Ascii().Append(out, U'\u2554');
  Charset::Ascii().Append(out, U'A');
  EXPECT_EQ(out, "\xe2\x95\x94?A");
  EXPECT_FALSE(Charset::Ascii().Has(U'\u00E9'));
  EXPECT_FALSE(Charset::Utf8().Has(U'\x1b'));  // never a control character
}

// The user's locale, here one made for the test: Latin-1 has the accented
// letters of code page 437 but no blocks or lines.
TEST(CharsetTest, TheLocalesCharacterSet) {
  testing_support::TempDir dir;
  const std::string make =
      "localedef -i en_US -f ISO-8859-1 '" + (dir.path() / "en_US.ISO-8859-1").string() + "' >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "localedef cannot make a Latin-1 locale here";
  setenv("LOCPATH", dir.path().c_str(), 1);
  setenv("LC_ALL", "en_US.ISO-8859-1", 1);
  const Charset latin1 = Charset::OfLocale();
  setenv("LC_ALL", "C", 1);
  const Charset c = Charset::OfLocale();
  unsetenv("LC_ALL");
  unsetenv("LOCPATH");

  EXPECT_FALSE(latin1.utf8());
  EXPECT_TRUE(latin1.Has(U'\u00E9'));
  EXPECT_FALSE(latin1.Has(U'\u2588'));
  EXPECT_FALSE(latin1.Has(U'\u2554'));
  std::string out;
  latin1.Append(out, U'\u00E9');
  EXPECT_EQ(out, "\xe9");
  EXPECT_FALSE(c.Has(U'\u00E9'));
}

}  // namespace
