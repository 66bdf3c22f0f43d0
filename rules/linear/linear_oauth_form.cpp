#include "rules/linear/linear_oauth_form.h"

namespace LinearOAuthForm {

QByteArray escape(const QString& text) {
  // A query's characters less the sixteen that delimit or mean something in
  // a form: ":#[]@!$&'()*+,;=".
  return text.toUtf8().toPercentEncoding("/?", "");
}

QByteArray encode(const QMap<QString, QString>& parameters) {
  QByteArray body;
  for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
    if (!body.isEmpty()) body += '&';
    body += escape(it.key()) + '=' + escape(it.value());
  }
  return body;
}

}  // namespace LinearOAuthForm
