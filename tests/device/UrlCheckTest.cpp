// Which links may reach the desktop's opener.
#include <gtest/gtest.h>

#include "platform/device/UrlCheck.h"

namespace bh {
namespace {

TEST(UrlCheck, OnlyWellFormedHttpHttpsAndMarketLinksPass) {
  // The url is a C string and ends at its first NUL, so a link with a NUL inside can't be a row
  // here and is checked after the loop.
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://example.com", true},
      {"http://example.com/path?query=1&other=2#part", true},
      {"market://details?id=com.brimhollow.game", true},
      {"HTTPS://EXAMPLE.COM/", true},  // schemes are case-insensitive
      {"Market://details?id=x", true},
      {"https://example.com/a%20b", true},
      {"https://example.com/;$(x)&'y'", true},  // legal URL characters; never read by a shell
      {"", false},
      {"javascript:alert(1)", false},
      {"JavaScript://alert(1)", false},
      {"file:///etc/passwd", false},
      {"ftp://example.com", false},
      {"intent://scan#Intent;scheme=zxing;end", false},
      {"example.com", false},     // no scheme
      {"://example.com", false},  // empty scheme
      {"1http://example.com", false},
      {" https://example.com", false},
      {"https://example.com ", false},
      {"https://exa mple.com", false},
      {"https://example.com\n--help", false},
      {"https://example.com\r\nx", false},
      {"https://example.com\tx", false},
      {"https://example.com/`reboot`", false},
      {"https://example.com/\"quoted\"", false},
      {"https://example.com/|cat", false},
      {"https://example.com/<x>", false},
      {"https://example.com/\\x", false},
      {"https:", false},
      {"https:example.com", false},  // no "//": not a link a browser reads as meant
      {"https://", false},
      {"https:///etc/passwd", false},
      {"-https://example.com", false},  // would read as an option of the opener
      {"market:details?id=x", false},
  };
  for (const Case& check : cases) {
    // An empty optional means that the link may open; otherwise it holds the reason for the
    // refusal. The failure message passes the link through printable, so a line break or tab in a
    // row shows up as an escape.
    const auto refusal = urlRefusal(check.url);
    EXPECT_EQ(!refusal.has_value(), check.opens) << '"' << printable(check.url) << "\" " << refusal.value_or("");
  }
  // The length is given because the constructor would otherwise stop at the NUL: 19 characters of
  // link, the NUL and 4 more make 24. Cut short, the text would be the plain link that the first
  // row accepts.
  const std::string withNul("https://example.com\0evil", 24);
  EXPECT_TRUE(urlRefusal(withNul).has_value()) << "an embedded NUL must not cut the checked text short";
}

// The scheme is reported in lower case, whatever case the link used.
TEST(UrlCheck, TheRefusalNamesTheScheme) {
  EXPECT_EQ(urlRefusal("JavaScript://x").value_or(""),
            "the scheme \"javascript\" is not one of http, https and market");
}

TEST(UrlCheck, PrintableKeepsALogLineOnOneLine) {
  // The backslash is escaped as well, as \x5c, so an escape in the output can't be confused with
  // the same characters in the input. The last two bytes show that DEL and bytes above ASCII are
  // escaped too.
  EXPECT_EQ(printable("a\nb\\c\x7f\xc3"), "a\\x0ab\\x5cc\\x7f\\xc3");
  EXPECT_EQ(printable("https://example.com/?a=1"), "https://example.com/?a=1");
}

}  // namespace
}  // namespace bh
