#pragma once

// Whether the machine can open help pages, web addresses and mail: asked once,
// the first time anything asks, and kept for the program's lifetime, so the
// answers stay the same even when the connection changes.
class CWebAccess {
 public:
  // The system questions the answers are built from.
  class CProbe {
   public:
    virtual bool IsOnline() = 0;
    // The key can be opened under HKEY_CLASSES_ROOT for querying.
    virtual bool HasClassesKey(const wchar_t* name) = 0;

   protected:
    ~CProbe() = default;
  };

  // The program-wide answers from the system's probe.
  static const CWebAccess& Get();

  explicit CWebAccess(CProbe& probe);

  bool HasHtmlHandler() const { return m_html; }
  bool IsOnline() const { return m_online; }
  // Web addresses and mail need a connection; web pages also the page
  // handler.
  bool HasHttpHandler() const { return m_http; }
  bool HasMailHandler() const { return m_mail; }

 private:
  bool m_html = false;
  bool m_online = false;
  bool m_http = false;
  bool m_mail = false;
};

// The platform's probe (the native leg's stand-in is an offline machine with
// no handlers).
CWebAccess::CProbe& SystemWebProbe();
