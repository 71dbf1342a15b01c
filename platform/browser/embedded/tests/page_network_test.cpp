// What a page of the suite's browser reaches of the network beside the loads of addresses, in the
// real engine under an ordinary account: no document has a peer connection or WebTransport,
// whatever made it, and nothing a local page asks for reaches an address on this machine.
#include <gtest/gtest.h>

#include "platform/browser/embedded/page_rules.h"
#include "platform/browser/embedded/tests/network_probe.h"

namespace gv::browser {
namespace {

// Documents a javascript: address makes (as a frame's source, as the address a frame is sent to,
// in a document a page writes) and the windows they open have neither a peer connection nor
// WebTransport, and nothing reaches the relay, the STUN server or the session's address.
TEST(PageNetworkTest, NoDocumentAJavascriptAddressMakesHasACallOrASession) {
    ASSERT_FALSE(runsAsAdministrator());
    EXPECT_EQ(test::probeJavascriptDocuments(), test::kJavascriptDocumentsReachNothing);
}

// A local page's WebSocket (its own or a worker's), event stream, beacon, preconnection,
// prefetch, worker's fetch, WebTransport session and call reach nothing on this machine.
TEST(PageNetworkTest, ALocalPageReachesNoAddressButByALoad) {
    test::LoopbackListeners listeners;
    const test::NetworkProbe probe = test::probeNetwork(
        u"ways.html"_qs, test::otherWaysPage(listeners.tcpPort(), listeners.udpPort()), listeners, true);
    EXPECT_EQ(probe.result.toStdString(), test::kNoOtherWayReaches.toStdString());
    EXPECT_EQ(probe.connections, 0);
    EXPECT_EQ(probe.datagrams, 0);
}

}  // namespace
}  // namespace gv::browser
