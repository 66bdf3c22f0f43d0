#include "services/http/public_address.h"

#include <array>

namespace PublicAddress {
namespace {

bool inV4(quint32 address, quint32 network, int prefix) {
  const quint32 mask = prefix == 0 ? 0 : ~quint32(0) << (32 - prefix);
  return (address & mask) == network;
}

bool isPublicV4(quint32 a) {
  struct Range {
    quint32 network;
    int prefix;
  };
  static constexpr std::array<Range, 11> refused{{
      {0x00000000, 8},   // "this network", 0.0.0.0 included
      {0x0A000000, 8},   // private
      {0x64400000, 10},  // shared carrier-grade NAT
      {0x7F000000, 8},   // loopback
      {0xA9FE0000, 16},  // link-local, the cloud metadata service among them
      {0xAC100000, 12},  // private
      {0xC0000000, 24},  // protocol assignments (gateways of NAT64, DS-Lite...)
      {0xC0A80000, 16},  // private
      {0xC6120000, 15},  // benchmarking, used inside labs and appliances
      {0xE0000000, 4},   // multicast
      {0xF0000000, 4},   // reserved, the limited broadcast 255.255.255.255 among them
  }};
  for (const Range& range : refused) {
    if (inV4(a, range.network, range.prefix)) return false;
  }
  return true;
}

quint32 embeddedV4(const Q_IPV6ADDR& a) {
  return quint32(a[12]) << 24 | quint32(a[13]) << 16 | quint32(a[14]) << 8 | quint32(a[15]);
}

bool startsWith(const Q_IPV6ADDR& a, std::initializer_list<quint8> prefix) {
  int i = 0;
  for (quint8 byte : prefix) {
    if (a[i++] != byte) return false;
  }
  return true;
}

bool isPublicV6(const Q_IPV6ADDR& a) {
  bool zeroHead = true;  // the first ten bytes
  for (int i = 0; i < 10; ++i) zeroHead = zeroHead && a[i] == 0;
  if (zeroHead && a[10] == 0xFF && a[11] == 0xFF) return isPublicV4(embeddedV4(a));  // ::ffff:a.b.c.d
  if (zeroHead && a[10] == 0 && a[11] == 0) {
    // ::, ::1 and the deprecated IPv4-compatible ::a.b.c.d: none is a
    // public host.
    return false;
  }
  if (startsWith(a, {0x00, 0x64, 0xFF, 0x9B, 0, 0, 0, 0, 0, 0, 0, 0})) {
    return isPublicV4(embeddedV4(a));  // NAT64 64:ff9b::a.b.c.d
  }
  // Local-use NAT64 64:ff9b:1::/48 translates to whatever the network
  // decides; 6to4 2002::/16 and Teredo 2001::/32 carry an IPv4 address (the
  // relay's or the host's, obfuscated) that cannot be judged from here.
  if (startsWith(a, {0x00, 0x64, 0xFF, 0x9B, 0x00, 0x01})) return false;
  if (startsWith(a, {0x20, 0x02})) return false;
  if (startsWith(a, {0x20, 0x01, 0x00, 0x00})) return false;
  if ((a[0] & 0xFE) == 0xFC) return false;                  // unique-local fc00::/7
  if (a[0] == 0xFE && (a[1] & 0xC0) == 0x80) return false;  // link-local fe80::/10
  if (a[0] == 0xFE && (a[1] & 0xC0) == 0xC0) return false;  // site-local fec0::/10
  if (a[0] == 0xFF) return false;                           // multicast
  return true;
}

}  // namespace

bool isPublic(const QHostAddress& address) {
  switch (address.protocol()) {
    case QAbstractSocket::IPv4Protocol:
      return isPublicV4(address.toIPv4Address());
    case QAbstractSocket::IPv6Protocol:
      return isPublicV6(address.toIPv6Address());
    default:
      return false;
  }
}

}  // namespace PublicAddress
