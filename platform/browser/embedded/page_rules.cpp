#include "platform/browser/embedded/page_rules.h"

#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

#include <unistd.h>

namespace gv::browser {

namespace {

bool isWebSocket(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    return scheme == u"ws" || scheme == u"wss";
}

// Takes the peer connection from a window, and from every frame that joins its document later
// (a frame a script makes gets no script of the engine's): a node put into a document tells that
// document's window at once, before the script that put it there goes on. A frame's new page
// (its window's new global) is taken from again.
const QString kNoPeerConnections = QStringLiteral(R"JS(
(function () {
  var watched = Symbol();
  function noPeerConnections(w) {
    try {
      delete w.RTCPeerConnection;
      delete w.webkitRTCPeerConnection;
      if (w[watched]) {
        return;
      }
      Object.defineProperty(w, watched, {value: true});
      w.addEventListener('DOMNodeInserted', function () {
        for (var i = 0; i < w.length; i++) {
          noPeerConnections(w[i]);
        }
      }, true);
    } catch (e) {
      // A frame of another origin: the engine loads this script into it itself.
    }
  }
  noPeerConnections(window);
})();
)JS");

class RequestRules : public QWebEngineUrlRequestInterceptor {
  public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QUrl page = info.firstPartyUrl().isEmpty() ? info.initiator() : info.firstPartyUrl();
        if (refusesRequest(info.requestUrl(), page)) {
            info.block(true);
        }
    }
};

}  // namespace

bool runsAsAdministrator() {
    return ::geteuid() == 0;
}

bool isNetworkAddress(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    return !(scheme == u"file" || scheme == u"about" || scheme == u"data" || scheme == u"blob");
}

bool opensAddress(const QUrl& address) {
    return !(runsAsAdministrator() && isNetworkAddress(address));
}

bool refusesRequest(const QUrl& address, const QUrl& requestingPage) {
    if (!isNetworkAddress(address)) {
        return false;
    }
    return runsAsAdministrator() || (isWebSocket(address) && !isNetworkAddress(requestingPage));
}

void addEngineSwitches() {
    // WebRTC sends nothing over UDP (no STUN request, no peer found on the network): a peer
    // connection would reach any address past every rule on requests, as the administrator too.
    QByteArray switches = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    switches += QByteArrayLiteral(" --force-webrtc-ip-handling-policy=disable_non_proxied_udp");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", switches.trimmed());
}

void applyPageRules(QWebEngineProfile& profile) {
    // A local page reads no other local file (the suite's databases lie beside it) and no
    // network address.
    profile.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    profile.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    profile.setUrlRequestInterceptor(new RequestRules(&profile));
    // No page of the suite's browser makes calls: the peer connection is taken from every page
    // and frame the engine loads, before the page's own scripts run, and from every frame a page
    // makes with a script (the engine loads nothing into those) the moment it joins the page.
    QWebEngineScript noCalls;
    noCalls.setName(QStringLiteral("garavio-no-peer-connections"));
    noCalls.setInjectionPoint(QWebEngineScript::DocumentCreation);
    noCalls.setWorldId(QWebEngineScript::MainWorld);
    noCalls.setRunsOnSubFrames(true);
    noCalls.setSourceCode(kNoPeerConnections);
    profile.scripts()->insert(noCalls);
}

}  // namespace gv::browser
