#pragma once
// Which network addresses the public-web fetcher may connect to: only those
// of the public internet. A page or an image named in event data must never
// make the app reach this machine, the local network or a cloud host's
// metadata service.

#include <QHostAddress>

namespace PublicAddress {

// False for unspecified addresses ("this network" 0.0.0.0/8, ::), loopback
// (127/8, ::1), private (10/8, 172.16/12, 192.168/16, fec0::/10), shared
// carrier-grade NAT (100.64/10), link-local (169.254/16, fe80::/10),
// unique-local (fc00::/7), multicast (224/4, ff00::/8), protocol assignments
// (192.0.0/24), benchmarking (198.18/15), reserved (240/4, broadcast
// included), local-use NAT64 (64:ff9b:1::/48), 6to4 (2002::/16) and Teredo
// (2001::/32); an IPv4 address written in IPv6 (::ffff:a.b.c.d, the
// well-known NAT64 form 64:ff9b::a.b.c.d) is judged as the IPv4 address it
// stands for.
// False for anything that is not an IP address; true otherwise.
bool isPublic(const QHostAddress& address);

}  // namespace PublicAddress
