/*
 * Builds the four answers in order of dependence: m_online and m_html come first because m_http
 * and m_mail read them.
 */
#include "core/web_access.h"

CWebAccess::CWebAccess(CProbe& probe) {
  m_online = probe.IsOnline();
  m_html = probe.HasClassesKey(L".html");
  m_http = m_online && m_html && probe.HasClassesKey(L"http");
  m_mail = m_online && probe.HasClassesKey(L"mailTo");
}

const CWebAccess& CWebAccess::Get() {
  static const CWebAccess access(SystemWebProbe());
  return access;
}
