#pragma once
// Scripts of the backend stand-in: a JSON file of answers.
//
//   {
//     "routes": [
//       {"method": "POST", "path": "/api/register", "status": 200, "json": {"userId": "u", "apiKey": "k"}},
//       {"method": "GET", "path": "/slow", "status": 200, "body": "late", "delayMs": 500},
//       {"method": "GET", "path": "/page", "status": 200, "body": "<p>", "headers": {"content-type":
//       "text/html"}},
//       {"method": "GET", "path": "/stall", "missing": true},
//       {"method": "PATCH", "path": "/api/items/*", "status": 204},
//       {"method": "DELETE", "path": "/api/link", "status": 204,
//        "then": [{"method": "GET", "path": "/api/link", "json": {"linked": false}}]}
//     ],
//     "operations": [
//       {"path": "/graphql", "name": "Viewer", "answers": [{"status": 200, "json": {"data": {}}}]}
//     ]
//   }
//
// "status" defaults to 200; "json" is sent as JSON, "body" as text, "base64"
// as the bytes it encodes (an image); "then" lists routes whose standing
// answers the request replaces once it is answered (a later request sees
// the change); "{root}"
// in a body or a header value becomes the stand-in's root URL; a path
// segment "*" stands for any one segment. A malformed
// script throws DecodingError naming the key path.

#include <QByteArray>

#include "tools/backend_standin/backend_standin.h"

namespace StandinScript {

void load(const QByteArray& json, BackendStandin& standin);
// The script the program runs without --script: registration, the
// provider-connection paths of every linkable service (each OAuth start
// gives a page of the stand-in that sends the browser back to the app's
// callback and links the service, which a disconnection unlinks again), one
// valid answer on
// every path of the service clients and the forecast service's, one
// booking link ("echange-standin", given to every publish) with a booking of
// each status, and the place services' (three places for any text, a
// 23-minute drive between any two points, one map tile under
// /tiles/{z}/{x}/{y}.png for every tile) and an update feed at
// /updates/appcast.xml offering version 99.0, a small archive signed by
// StandinUpdateFeed::kDemoPublicKey.
QByteArray defaultScript();

}  // namespace StandinScript
