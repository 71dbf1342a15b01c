#include "platform/browser/embedded/page_rules.h"

#include "platform/browser/embedded/public_tunnel.h"

#include <QMimeDatabase>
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

// Takes the peer connection from a window and from every window of the same origin a page can
// reach from it. The engine runs this script in every page and frame it loads, but not in the
// first, empty document of a frame a script makes (in the document or inside a shadow tree),
// nor before a script of the page can take that frame's window. So the page is given no such
// window without it: the window of a frame (contentWindow, contentDocument, getSVGDocument) and
// one window.open made are taken from before they are handed over, and each frame that joins the
// document (reached by its index) the moment it joins, before the script that put it there goes
// on. A window taken from is guarded the same way, as is a frame's new page (its new global).
// Everything used is taken before any script of the page runs, so a page that replaces a
// built-in changes nothing here. That does not hold for an XML document of the network (a
// drawing, XHTML): the XML parser runs the scripts it meets as the body arrives, before the
// engine comes to run this script, and such a script may keep the peer connection. Nothing the
// engine offers sees the response's type first, so only local XML files are refused (below); the
// calls such a script makes go over TCP through the suite's tunnel (addEngineSwitches), which
// reaches no address of this machine or its network.
//
// Nor does the engine run it in the page a javascript: address makes of its text, in a new global
// of its own, however the address was reached (a frame's source, its location, a link, a form,
// window.open). So every document requires trusted types, which the engine enforces on every
// javascript: address a window runs: the window's own default policy, set here, runs the address
// itself and makes the page it gives begin with this script. A window without that policy (one
// this script never reached) runs no javascript: address at all. The policy passes every other
// text on unchanged.
const QString kNoPeerConnections = QStringLiteral(R"JS(
(function pageRules() {
  'use strict';
  var apply = Reflect.apply;
  var sourceOf = Function.prototype.toString;
  var quoted = JSON.stringify;
  var own = document.currentScript;
  var ownSource = '<script>(' + apply(sourceOf, pageRules, []) + ')();<\/script>';
  var describe = Object.getOwnPropertyDescriptor;
  var define = Object.defineProperty;
  var bare = Object.create;
  var listen = EventTarget.prototype.addEventListener;
  var frameCount = describe(window, 'length').get;
  var taken = Symbol();

  function takeFrom(w) {
    try {
      if (!w || w[taken]) {
        return;
      }
      delete w.RTCPeerConnection;
      delete w.webkitRTCPeerConnection;
      define(w, taken, described('value', true, null));
      guard(w);
      allowTypes(w);
    } catch (e) {
      // A window of another origin: the engine loads this script into it itself.
    }
  }
  function takeFromDocument(d) {
    try {
      if (d) {
        takeFrom(d.defaultView);
      }
    } catch (e) {
    }
  }
  function takeFromFrames(w) {
    try {
      var count = apply(frameCount, w, []);
      for (var i = 0; i < count; i++) {
        takeFrom(w[i]);
        takeFromFrames(w[i]);
      }
    } catch (e) {
    }
  }
  // A property's description with nothing inherited, whatever a page puts on Object.prototype.
  function described(key, value, replaced) {
    var description = bare(null);
    description[key] = value;
    if (replaced) {
      description.configurable = true;
      description.enumerable = replaced.enumerable;
      if (key === 'get') {
        description.set = replaced.set;
      } else {
        description.writable = true;
      }
    }
    return description;
  }
  function afterGetter(owner, name, after) {
    var property = owner && describe(owner, name);
    if (!property || !property.get) {
      return;
    }
    var get = property.get;
    define(owner, name, described('get', function () {
      var value = apply(get, this, arguments);
      after(value);
      return value;
    }, property));
  }
  function afterMethod(owner, name, after) {
    var method = owner && owner[name];
    if (typeof method !== 'function') {
      return;
    }
    define(owner, name, described('value', function () {
      var value = apply(method, this, arguments);
      after(value);
      return value;
    }, describe(owner, name) || {enumerable: false}));
  }
  function guard(w) {
    var framed = ['HTMLIFrameElement', 'HTMLFrameElement', 'HTMLObjectElement', 'HTMLEmbedElement'];
    for (var i = 0; i < framed.length; i++) {
      var type = w[framed[i]];
      var prototype = type && type.prototype;
      afterGetter(prototype, 'contentWindow', takeFrom);
      afterGetter(prototype, 'contentDocument', takeFromDocument);
      afterMethod(prototype, 'getSVGDocument', takeFromDocument);
    }
    afterMethod(w, 'open', takeFrom);
    apply(listen, w, ['DOMNodeInserted', function () { takeFromFrames(w); }, true]);
  }
  // The window's default policy: everything passes unchanged but a javascript: address, whose
  // page (when it gives one) begins with this script.
  function allowTypes(w) {
    var types = w.trustedTypes;
    if (!types || types.defaultPolicy) {
      return;
    }
    var evaluate = w.eval;
    var same = function (text) { return text; };
    var policy = bare(null);
    policy.createHTML = same;
    policy.createScriptURL = same;
    policy.createScript = function (text, type, sink) {
      if (sink !== 'Location href') {
        return text;
      }
      var page = apply(evaluate, undefined, [text]);
      return typeof page === 'string' ? quoted(ownSource + page) : 'void 0';
    };
    apply(types.createPolicy, types, ['default', policy]);
  }
  // Trusted types are required through the document's policy, which its frames' first documents
  // and the pages javascript: addresses make inherit. A policy from a meta element holds once
  // the element was in the document's head, so it is put there and taken out again.
  function requireTypes(d) {
    var meta = d.createElement('meta');
    meta.httpEquiv = 'Content-Security-Policy';
    meta.content = "require-trusted-types-for 'script'";
    var head = d.head;
    if (head) {
      head.appendChild(meta);
      head.removeChild(meta);
      return;
    }
    var html = d.createElement('html');
    var made = d.createElement('head');
    html.appendChild(made);
    var root = d.documentElement;
    if (root) {
      d.replaceChild(html, root);
    } else {
      d.appendChild(html);
    }
    made.appendChild(meta);
    if (root) {
      d.replaceChild(root, html);
    } else {
      d.removeChild(html);
    }
  }
  if (own && own.parentNode) {
    own.parentNode.removeChild(own);
  }
  try {
    requireTypes(document);
  } catch (e) {
    // A document that takes no such element (an XML one): the rest of the rule holds all the same.
  }
  takeFrom(window);
  takeFromFrames(window);
})();
)JS");

// Whether a request loads a document into a window, a frame or an object.
bool loadsDocument(QWebEngineUrlRequestInfo::ResourceType type) {
    return type == QWebEngineUrlRequestInfo::ResourceTypeMainFrame ||
           type == QWebEngineUrlRequestInfo::ResourceTypeSubFrame ||
           type == QWebEngineUrlRequestInfo::ResourceTypeObject;
}

// Whether a local file would open as an XML document (a drawing, XHTML, a feed): the engine
// parses such a file whole, its scripts included, before the rule on peer connections runs.
bool isLocalXmlDocument(const QUrl& address) {
    if (!address.isLocalFile()) {
        return false;
    }
    static const QMimeDatabase types;
    const QMimeType type = types.mimeTypeForFile(address.toLocalFile(), QMimeDatabase::MatchExtension);
    return type.inherits(QStringLiteral("application/xml")) || type.inherits(QStringLiteral("text/xml"));
}

class RequestRules : public QWebEngineUrlRequestInterceptor {
  public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QUrl page = info.firstPartyUrl().isEmpty() ? info.initiator() : info.firstPartyUrl();
        if (refusesRequest(info.requestUrl(), page) ||
            (loadsDocument(info.resourceType()) && isLocalXmlDocument(info.requestUrl()))) {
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
    // No document or worker has WebTransport: its sessions go over QUIC to any address and, not
    // being loads of an address, pass every rule on requests.
    switches += QByteArrayLiteral(" --disable-blink-features=WebTransport");
    const quint16 tunnel = runsAsAdministrator() ? 0 : public_tunnel::bind();
    if (tunnel != 0) {
        // Every connection of the https form (an https page, a secure WebSocket, a peer
        // connection's relay over TCP or TLS) goes through the suite's tunnel, which reaches
        // public addresses only, this machine's included through its loopback: a script that
        // kept the peer connection (an XML document's run before the rule) reaches nothing here
        // or on the local network. http pages load directly.
        switches += QByteArrayLiteral(" --proxy-server=https=http://127.0.0.1:") +
                    QByteArray::number(tunnel) + QByteArrayLiteral(" --proxy-bypass-list=<-loopback>");
    } else {
        // No name, and no address written as one, leads anywhere: what a page's script could still
        // reach past the rules on requests (a relay over TCP a peer connection asks for) finds no
        // way out of the engine, which runs without its sandbox as the administrator (and, where
        // no tunnel could be bound, past no tunnel either).
        switches += QByteArrayLiteral(" \"--host-resolver-rules=MAP * ~NOTFOUND\"");
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", switches.trimmed());
}

void applyPageRules(QWebEngineProfile& profile) {
    // A local page reads no other local file (the suite's databases lie beside it) and no
    // network address.
    profile.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    profile.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // Nor does a page have names looked up it only links to.
    profile.settings()->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    profile.setUrlRequestInterceptor(new RequestRules(&profile));
    public_tunnel::serve();
    // No page of the suite's browser makes calls: the peer connection is taken from every page
    // and frame the engine loads, before the page's own scripts run, from every frame a page
    // makes with a script (the engine loads nothing into those) the moment it joins the page, and
    // from every page a javascript: address makes, before its own scripts run. A network XML
    // document's own scripts run before it (see kNoPeerConnections); their calls reach only the
    // internet, through the tunnel.
    QWebEngineScript noCalls;
    noCalls.setName(QStringLiteral("garavio-no-peer-connections"));
    noCalls.setInjectionPoint(QWebEngineScript::DocumentCreation);
    noCalls.setWorldId(QWebEngineScript::MainWorld);
    noCalls.setRunsOnSubFrames(true);
    noCalls.setSourceCode(kNoPeerConnections);
    profile.scripts()->insert(noCalls);
}

}  // namespace gv::browser
