/*
 * Checks how the web access answers are derived from two facts a probe supplies: whether the
 * machine is online and which class keys exist. A fake probe feeds chosen facts through a table of
 * cases. The shared instance is tested separately, and since its facts come from the real machine,
 * only relations between its answers are checked.
 */
#include "core/web_access.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

class CFakeProbe final : public CWebAccess::CProbe {
 public:
  bool online = false;
  std::set<std::wstring> keys;
  int onlineQueries = 0;

  bool IsOnline() override {
    ++onlineQueries;
    return online;
  }
  // The set compares names exactly, case included, so the case with only "mailto" finds no mail
  // handler: the name asked for is "mailTo".
  bool HasClassesKey(const wchar_t* name) override { return keys.count(name) != 0; }
};

TEST(WebAccess, AnswersFollowFromConnectionAndHandlers) {
  struct Case {
    bool online;
    std::set<std::wstring> keys;
    bool html, http, mail;
  };
  const Case cases[] = {
      {true, {L".html", L"http", L"mailTo"}, true, true, true},
      // Offline: no web pages or mail, whatever is registered.
      {false, {L".html", L"http", L"mailTo"}, true, false, false},
      // Web addresses need the page handler too; mail does not.
      {true, {L"http", L"mailTo"}, false, false, true},
      {true, {L".html"}, true, false, false},
      {true, {L"mailto"}, false, false, false},
      {false, {}, false, false, false},
  };
  for (const Case& c : cases) {
    // Declared before the access object, so the probe outlives it.
    CFakeProbe probe;
    probe.online = c.online;
    probe.keys = c.keys;
    const CWebAccess access(probe);
    EXPECT_EQ(access.IsOnline(), c.online);
    EXPECT_EQ(access.HasHtmlHandler(), c.html);
    EXPECT_EQ(access.HasHttpHandler(), c.http);
    EXPECT_EQ(access.HasMailHandler(), c.mail);
  }
}

TEST(WebAccess, TheProgramWideAnswersAreAskedOnce) {
  const CWebAccess& first = CWebAccess::Get();
  // Comparing addresses shows that both calls return the same object, not just equal answers.
  EXPECT_EQ(&CWebAccess::Get(), &first);
  // Whatever the machine, the dependent answers never contradict the others.
  EXPECT_TRUE(!first.HasHttpHandler() || (first.IsOnline() && first.HasHtmlHandler()));
  EXPECT_TRUE(!first.HasMailHandler() || first.IsOnline());
}

}  // namespace
