/*
 * Decides whether a page that has crashed may be reloaded, and builds the error page for when it
 * may not.
 */
#include "host/app/crash_recovery.h"

namespace velmora::app {

namespace {

// Works in one pass over the input, so the ampersands it writes are not escaped again.
std::string escape_html(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

}  // namespace

// Counts over a sliding period. With the defaults, reloads at 0, 10 and 20 seconds pass and one at
// 30 is refused; at 60 the first is a full period old, drops out and makes room. Refused attempts
// are not recorded, so they do not lengthen the wait.
bool ReloadBudget::take(Clock::time_point now) {
  while (!recent_.empty() && now - recent_.front() >= period_) recent_.pop_front();
  if (recent_.size() >= reloads_) return false;
  recent_.push_back(now);
  return true;
}

// The URL lands inside a quoted attribute, where an unescaped quote would end the link early.
std::string crash_page_html(std::string_view reload_url) {
  return R"(<!doctype html>
<html lang="ru">
<head>
<meta charset="utf-8">
<title>Velmora</title>
<style>
body { margin: 0; height: 100vh; display: flex; align-items: center; justify-content: center;
       font: 15px/1.5 sans-serif; background: #1e1f22; color: #dbdee1; }
main { max-width: 420px; text-align: center; }
a { display: inline-block; margin-top: 16px; padding: 8px 20px; border-radius: 4px; background: #5865f2;
    color: #fff; text-decoration: none; }
</style>
</head>
<body>
<main>
<h1>Velmora перестала отвечать</h1>
<p>Страница несколько раз подряд завершилась с ошибкой. Попробуйте загрузить её снова.</p>
<a id="reload" href=")" +
         escape_html(reload_url) + R"(">Перезагрузить</a>
</main>
</body>
</html>
)";
}

}  // namespace velmora::app
