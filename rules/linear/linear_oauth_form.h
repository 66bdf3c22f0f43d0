#pragma once
// The form encoding of the requests to Linear's token endpoint
// (application/x-www-form-urlencoded). Every character but the ASCII
// letters, the digits and "-", ".", "_", "~", "/", "?" is written as the
// percent-escapes of its UTF-8 bytes (upper-case hexadecimal): a space is
// %20, never "+", so a "+" in a value (%2B) cannot be read as a space.

#include <QByteArray>
#include <QMap>
#include <QString>

namespace LinearOAuthForm {

QByteArray escape(const QString& text);
// "key=value" pairs joined by "&", in key order, so the same parameters
// always give the same body.
QByteArray encode(const QMap<QString, QString>& parameters);

}  // namespace LinearOAuthForm
