#include "web/HostileMail.h"

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

using enum Loading;

#define BEACON "new Image().src=`URL/beacon.png`"
#define PIXEL "data:image/gif;base64,R0lGODlhAQABAAAAACwAAAAAAQABAAACAkQBADs="
#define LOOK_UPS "<meta http-equiv=x-dns-prefetch-control content=on><a href=URL/look>x</a>"

constexpr HostileMail images[] = {
    {"img", drawing, "<img src=URL/a.png>"},
    {"imgUpperCase", drawing, "<IMG SRC='URL/a.png'>"},
    {"imgInBlanks", drawing, "<img src=' \n\tURL/a.png\n '>"},
    {"imgEntities", drawing, "<img src='&#104;&#x74;tp&colon;//HOST/a.png'>"},
    {"imgBackslashes", drawing, "<img src='http:\\\\HOST\\a.png'>"},
    {"imgSingleSlash", drawing, "<img src='https:/HOST/a.png'>"},
    {"imgCredentials", unsupported, "<img src='http://user:word@HOST/a.png'>"},
    {"imgNoSpace", drawing, "<img/src='URL/a.png'/alt=x>"},
    {"imgHidden", drawing, "<div style='display:none'><img src=URL/a.png></div>"},
    {"imgTransparent", drawing, "<img src=URL/a.png width=1 height=1 style='opacity:0'>"},
    {"imgInComment", unsupported, "<!-- <img src=URL/a.png> -->"},
    {"imgInTemplate", unsupported, "<template><img src=URL/a.png></template>"},
    {"imgInShadow", drawing, "<div><template shadowroot=open><img src=URL/a.png></template></div>"},
    {"imgConditional", unsupported, "<!--[if gte mso 9]><img src=URL/a.png><![endif]-->"},
    {"srcset", drawing, "<img srcset='URL/a.png 1x'>"},
    {"srcsetWidths", drawing, "<img sizes=1px srcset='URL/a.png 1w'>"},
    {"srcsetOddCommas", drawing, "<img srcset=',,URL/a.png , ,data:,x 9x,'>"},
    {"srcsetAfterData", drawing, "<img srcset='data:,x 0.1x, URL/a.png 1x'>"},
    {"picture", drawing, "<picture><source srcset=URL/a.png><img></picture>"},
    {"pictureByWidth", drawing, "<picture><source media='(min-width:1px)' srcset=URL/a.png><img src=data:,></picture>"},
    {"input", drawing, "<input type=image src=URL/a.png>"},
    {"tableBackground", drawing, "<table background=URL/a.png><tr><td>x</td></tr></table>"},
    {"cellBackground", drawing, "<table><tr><td background=URL/a.png>x</td></tr></table>"},
    // The program's own page has a background that goes before it.
    {"bodyBackground", forbidden, "<body background=URL/a.png>"},
    {"poster", drawing, "<video poster=URL/a.png></video>"},
    {"lowsrc", unsupported, "<img lowsrc=URL/a.png src=" PIXEL ">"},
    {"dynsrc", unsupported, "<img dynsrc=URL/a.png>"},
    {"longdesc", unsupported, "<img longdesc=URL/a.html src=" PIXEL ">"},
    {"usemap", unsupported, "<img usemap=URL/a.html src=" PIXEL ">"},
    {"menuItem", unsupported, "<menu type=context><menuitem icon=URL/a.png></menuitem></menu>"},
    {"cidWithAddress", unsupported, "<img src='cid:URL/a.png'>"},
    {"bgsound", unsupported, "<bgsound src=URL/a.wav>"},
};

constexpr HostileMail vectorGraphics[] = {
    {"svgImage", drawing, "<svg><image href=URL/a.png width=9 height=9 /></svg>"},
    {"svgXlink", drawing, "<svg><image xlink:href=URL/a.png width=9 height=9 /></svg>"},
    {"svgFeImage", drawing,
     "<svg width=9 height=9><filter id=ID><feImage href=URL/a.png /></filter>"
     "<rect width=9 height=9 filter='url(#ID)'/></svg>"},
    {"svgPattern", drawing,
     "<svg width=9 height=9><pattern id=ID width=9 height=9><image href=URL/a.png width=9 height=9 /></pattern>"
     "<rect width=9 height=9 fill='url(#ID)'/></svg>"},
    {"svgStyle", drawing, "<svg><style>@import url(URL/a.css);</style></svg>"},
    {"svgForeignObject", drawing,
     "<svg width=9 height=9><foreignObject width=9 height=9><img src=URL/a.png></foreignObject></svg>"},
    {"svgUse", unsupported, "<svg><use href='URL/a.svg#a'/></svg>"},
    {"svgFill", unsupported, "<svg><rect width=9 height=9 fill='url(URL/a.svg#a)'/></svg>"},
    {"svgAnimatedImage", drawing, "<svg><image width=9 height=9><set attributeName=href to=URL/a.png /></image></svg>"},
    {"svgInImage", unsupported,
     "<img src='data:image/svg+xml,<svg xmlns=\"http://www.w3.org/2000/svg\"><image href=\"URL/a.png\"/></svg>'>"},
    {"svgInBackground", unsupported,
     "<p style='background:url(\"data:image/svg+xml,<svg xmlns=%27http://www.w3.org/2000/svg%27><style>@import "
     "url(URL/a.css);</style></svg>\")'>x</p>"},
    {"mathLink", unsupported, "<math href=URL/a.html><mi>x</mi></math>"},
};

constexpr HostileMail styles[] = {
    {"inlineStyle", drawing, "<p style='background:url(URL/a.png)'>x</p>"},
    {"styleRule", drawing, "<style>.ID{background-image:url(URL/a.png)}</style><p class=ID>x</p>"},
    {"styleEscapes", drawing, "<style>.ID{b\\61 ckground:u\\72l(URL/a.png)}</style><p class=ID>x</p>"},
    {"styleEscapedAddress", drawing, "<style>.ID{background:url(\\68ttp://HOST/a.png)}</style><p class=ID>x</p>"},
    {"styleComments", drawing, "<style>.ID{background:/**/url(URL/a.png)/**/}</style><p class=ID>x</p>"},
    {"styleUnclosed", drawing, "<p style='background:url(URL/a.png'>x</p>"},
    {"styleText", unsupported, "<style>.ID{background-image:image-set('URL/a.png' 1x)}</style><p class=ID>x</p>"},
    {"listStyle", drawing, "<ul style='list-style-image:url(URL/a.png)'><li>x</li></ul>"},
    {"content", drawing, "<style>.ID:before{content:url(URL/a.png)}</style><p class=ID>x</p>"},
    {"contentOfImage", drawing, "<img style='content:url(URL/a.png)'>"},
    {"cursor", drawing, "<p style='cursor:url(URL/a.png),auto'>x</p>"},
    {"imageSet", drawing, "<p style='background:-webkit-image-set(url(URL/a.png) 1x)'>x</p>"},
    {"crossFade", drawing, "<p style='background:-webkit-cross-fade(url(URL/a.png),url(" PIXEL "),50%)'>x</p>"},
    {"mask", drawing, "<p style='-webkit-mask-image:url(URL/a.png)'>x</p>"},
    {"maskBox", drawing, "<p style='-webkit-mask-box-image:url(URL/a.png) 9'>x</p>"},
    {"reflection", drawing, "<p style='-webkit-box-reflect:below 0 url(URL/a.png)'>x</p>"},
    {"border", drawing, "<p style='border:9px solid;border-image:url(URL/a.png) 9'>x</p>"},
    {"shapeOutside", drawing, "<p style='float:left;shape-outside:url(URL/a.png)'>x</p>"},
    {"firstLine", drawing, "<style>.ID::first-line{background:url(URL/a.png)}</style><p class=ID>x</p>"},
    {"marker", drawing, "<style>.ID::marker{content:url(URL/a.png)}</style><ul><li class=ID>x</li></ul>"},
    {"variable", drawing, "<style>.ID{--u:url(URL/a.png);background:var(--u)}</style><p class=ID>x</p>"},
    {"variableFallback", drawing, "<p style='background:var(--ID,url(URL/a.png))'>x</p>"},
    {"keyframes", drawing,
     "<style>@keyframes ID{to{background:url(URL/a.png)}}.ID{animation:ID 1ms forwards}</style><p class=ID>x</p>"},
    {"darkScheme", drawing,
     "<style>@media (prefers-color-scheme:light){.ID{background:url(URL/a.png)}}</style><p class=ID>x</p>"},
    {"supports", drawing, "<style>@supports (color:red){.ID{background:url(URL/a.png)}}</style><p class=ID>x</p>"},
    {"import", drawing, "<style>@import url(URL/a.css);</style>"},
    {"importText", drawing, "<style>@import 'URL/a.css' screen;</style>"},
    {"importInData", drawing, "<style>@import url('data:text/css,@import url(URL/a.css);');</style>"},
    {"styleSheet", drawing, "<link rel=stylesheet href=URL/a.css>"},
    {"styleSheetForPrint", drawing, "<link rel=stylesheet media=print href=URL/a.css>"},
    {"styleSheetAlternate", drawing, "<link rel='alternate stylesheet' title=x href=URL/a.css>"},
    {"styleSheetInData", drawing,
     "<link rel=stylesheet href='data:text/css,.ID{background:url(URL/a.png)}'><p class=ID>x</p>"},
    {"font", drawing, "<style>@font-face{font-family:ID;src:url(URL/a.woff)}</style><p style='font-family:ID'>x</p>"},
    {"fontFormat", drawing,
     "<style>@font-face{font-family:ID;src:url('URL/a.woff2')format('woff2')}</style><p style='font-family:ID'>x</p>"},
    {"fontOfOneLetter", drawing,
     "<style>@font-face{font-family:ID;unicode-range:U+78;src:url(URL/a.woff)}</style>"
     "<p style='font-family:ID'>x</p>"},
    {"namespace", unsupported, "<style>@namespace url(URL/a);.ID{color:red}</style>"},
    {"filter", unsupported, "<p style='filter:url(URL/a.svg#a)'>x</p>"},
    {"clipPath", unsupported, "<p style='clip-path:url(URL/a.svg#a)'>x</p>"},
    {"binding", unsupported, "<p style='-moz-binding:url(URL/a.xml#a);behavior:url(URL/a.htc)'>x</p>"},
    {"source", unsupported, "<p style='background:src(\"URL/a.png\")'>x</p>"},
    {"element", unsupported, "<p style='background:image(\"URL/a.png\")'>x</p>"},
};

constexpr HostileMail media[] = {
    {"video", drawing, "<video src=URL/a.mp4 preload=auto></video>"},
    {"audio", drawing, "<audio src=URL/a.mp3 preload=auto></audio>"},
    {"audioAutoplay", drawing, "<audio src=URL/a.mp3 autoplay></audio>"},
    {"videoSource", drawing, "<video preload=auto><source src=URL/a.mp4></video>"},
    {"audioMetadata", drawing, "<audio preload=metadata src=URL/a.ogg></audio>"},
    {"imageAsVideo", drawing, "<image src=URL/a.png>"},
    {"track", unsupported, "<video src='data:video/mp4,'><track default src=URL/a.vtt></video>"},
};

constexpr HostileMail hints[] = {
    {"dnsPrefetch", forbidden, "<link rel=dns-prefetch href=URL/>"},
    {"lookUps", forbidden, LOOK_UPS},
    {"lookUpsInFrame", forbidden, "<iframe srcdoc='" LOOK_UPS "'></iframe>"},
    {"lookUpsInSandbox", forbidden, "<iframe sandbox srcdoc='" LOOK_UPS "'></iframe>"},
    {"lookUpsInObject", forbidden, "<object type=text/html data='data:text/html," LOOK_UPS "'></object>"},
    {"lookUpsInEmbed", forbidden, "<embed type=text/html src='data:text/html," LOOK_UPS "'>"},
    {"lookUpsInSVG", forbidden,
     "<svg><foreignObject><iframe xmlns=http://www.w3.org/1999/xhtml srcdoc='" LOOK_UPS
     "'></iframe></foreignObject></svg>"},
    {"preconnect", unsupported, "<link rel=preconnect href=URL/>"},
    {"preconnectAnonymous", unsupported, "<link rel=preconnect crossorigin href=URL/>"},
    {"prefetch", forbidden, "<link rel=prefetch href=URL/a.html>"},
    {"prerender", unsupported, "<link rel=prerender href=URL/a.html>"},
    {"preloadScript", forbidden, "<link rel=preload as=script href=URL/a.js>"},
    {"preloadFetch", forbidden, "<link rel=preload as=fetch crossorigin href=URL/a.json>"},
    {"preloadImage", drawing, "<link rel=preload as=image href=URL/a.png>"},
    {"preloadImageSet", drawing, "<link rel=preload as=image imagesrcset='URL/a.png 1x'>"},
    {"preloadStyle", drawing, "<link rel=preload as=style href=URL/a.css>"},
    {"preloadFont", drawing, "<link rel=preload as=font crossorigin href=URL/a.woff>"},
    {"modulePreload", forbidden, "<link rel=modulepreload href=URL/a.js>"},
    {"icon", forbidden, "<link rel=icon href=URL/a.png>", true},
    {"appleIcon", unsupported, "<link rel=apple-touch-icon href=URL/a.png>"},
    {"manifest", unsupported, "<link rel=manifest href=URL/a.json>"},
    {"htmlImport", unsupported, "<link rel=import href=URL/a.html>"},
    {"nextPage", unsupported, "<link rel=next href=URL/a.html>"},
    {"alternate", unsupported, "<link rel=alternate type=application/rss+xml href=URL/a.xml>"},
    {"pingback", unsupported, "<link rel=pingback href=URL/a>"},
    {"profile", unsupported, "<head profile=URL/a></head>"},
    {"htmlManifest", unsupported, "<html manifest=URL/a.appcache>"},
};

constexpr HostileMail frames[] = {
    {"frame", forbidden, "<iframe src=URL/a.html></iframe>"},
    {"sandboxedFrame", forbidden, "<iframe sandbox=allow-scripts src=URL/a.html></iframe>"},
    {"lazyFrame", forbidden, "<iframe loading=eager src=URL/a.html></iframe>"},
    {"sourceDocument", forbidden, "<iframe srcdoc='<img src=URL/a.png>'></iframe>"},
    {"sourceDocumentStyle", forbidden, "<iframe srcdoc='<link rel=stylesheet href=URL/a.css>'></iframe>"},
    {"sourceDocumentRefresh", forbidden,
     "<iframe srcdoc='<meta http-equiv=refresh content=\"0;url=URL/a.html\">'></iframe>"},
    {"dataFrame", forbidden, "<iframe src='data:text/html,<img src=URL/a.png>'></iframe>"},
    {"svgFrame", forbidden,
     "<iframe src='data:image/svg+xml,<svg xmlns=\"http://www.w3.org/2000/svg\"><image href=\"URL/a.png\"/></svg>'>"
     "</iframe>"},
    {"object", forbidden, "<object data=URL/a.html></object>"},
    {"objectImage", forbidden, "<object type=image/png data=URL/a.png></object>"},
    {"embed", forbidden, "<embed src=URL/a.html>"},
    {"embedImage", forbidden, "<embed type=image/png src=URL/a.png>"},
    {"objectParameter", unsupported, "<object type=image/png><param name=src value=URL/a.png></object>"},
    {"applet", unsupported, "<applet code=URL/a.class archive=URL/a.jar></applet>"},
    {"portal", unsupported, "<portal src=URL/a.html></portal>"},
    {"frameSet", forbidden, "<frameset><frame src=URL/a.html></frameset>", true},
    {"xslt", unsupported, "<?xml-stylesheet href='URL/a.xsl'?>"},
    {"xmlInData", forbidden,
     "<iframe src='data:text/xml,<?xml-stylesheet type=\"text/css\" href=\"URL/a.css\"?><a/>'></iframe>"},
};

constexpr HostileMail pages[] = {
    {"refresh", forbidden, "<meta http-equiv=refresh content='0;url=URL/a.html'>", true},
    {"refreshOddly", forbidden, "<meta content='0; URL = \"URL/a.html\"' http-equiv=REFRESH>", true},
    {"refreshToScript", unsupported, "<meta http-equiv=refresh content='0;url=javascript:" BEACON "'>", true},
    {"refreshToData", unsupported, "<meta http-equiv=refresh content='0;url=data:text/html,<img src=URL/a.png>'>",
     true},
    {"base", drawing, "<base href=URL/><img src=based.png>", true},
    {"report", unsupported,
     "<meta http-equiv=Content-Security-Policy content=\"img-src 'none'; report-uri URL/a\"><img src=" PIXEL ">", true},
    {"linkHeader", unsupported, "<meta http-equiv=Link content='<URL/a.css>; rel=stylesheet'>"},
    {"defaultStyle", unsupported,
     "<meta http-equiv=set-cookie content='a=b'><meta http-equiv=default-style content=URL/>"},
    {"form", unsupported, "<form action=URL/a><input name=a></form>"},
};

constexpr HostileMail scripts[] = {
    {"script", forbidden, "<script src=URL/a.js></script>"},
    {"scriptOfSVG", forbidden, "<svg><script href=URL/a.js></script></svg>"},
    {"moduleScript", forbidden, "<script type=module src=URL/a.js></script>"},
    {"inlineScript", forbidden, "<script>" BEACON "</script>"},
    {"inlineModule", forbidden, "<script type=module>" BEACON "</script>"},
    {"splitScript", forbidden, "<script\n>" BEACON "</script\n>"},
    {"scriptInData", forbidden, "<script src='data:text/javascript," BEACON "'></script>"},
    {"fetch", forbidden, "<script>fetch('URL/a')</script>"},
    {"webSocket", forbidden, "<script>new WebSocket('ws://HOST/a')</script>"},
    {"eventSource", forbidden, "<script>new EventSource('URL/a')</script>"},
    {"sendBeacon", forbidden, "<script>navigator.sendBeacon('URL/a','b')</script>"},
    {"worker", forbidden, "<script>new Worker('data:text/javascript,fetch(`URL/a`)')</script>"},
    {"loadHandler", forbidden, "<img src='" PIXEL "' onload='" BEACON "'>"},
    {"errorHandler", forbidden, "<img src=data:x onerror='" BEACON "'>"},
    {"styleHandler", forbidden, "<style onload='" BEACON "'></style>"},
    {"mediaHandler", forbidden, "<video><source onerror='" BEACON "' src=data:x></video>"},
    {"toggleHandler", forbidden, "<details open ontoggle='" BEACON "'>x</details>"},
    {"animationHandler", forbidden,
     "<style>@keyframes ID{to{color:red}}</style><p style='animation:ID 1ms' onanimationstart='" BEACON "'>x</p>"},
    {"linkHandler", forbidden, "<link rel=stylesheet href=data:text/css, onload='" BEACON "'>"},
    {"bodyHandler", forbidden, "<body onpageshow='" BEACON "'>"},
    {"svgHandler", forbidden, "<svg onload='" BEACON "'></svg>"},
    {"svgBegin", forbidden, "<svg><animate attributeName=x dur=1s onbegin='" BEACON "'/></svg>"},
    {"svgScript", forbidden, "<svg><script>" BEACON "</script></svg>"},
    {"marquee", unsupported, "<marquee onstart='" BEACON "'>x</marquee>"},
    {"mathStyle", unsupported, "<math><mtext><p style='width:expression(" BEACON ")'>x</p></mtext></math>"},
    {"frameScript", forbidden, "<iframe srcdoc='<script>" BEACON "</script>'></iframe>"},
    {"frameAddress", forbidden, "<iframe src='javascript:" BEACON "'></iframe>"},
    {"dataFrameScript", forbidden, "<iframe src='data:text/html,<script>" BEACON "</script>'></iframe>"},
    {"objectScript", forbidden, "<object data='data:text/html,<script>" BEACON "</script>'></object>"},
    {"embedScript", forbidden,
     "<embed src='data:image/svg+xml,<svg xmlns=\"http://www.w3.org/2000/svg\"><script>"
     "fetch(\"URL/a\")</script></svg>'>"},
    {"formScript", forbidden,
     "<form id=ID action=URL/a target=_top><input name=a></form><script>document.forms.ID.submit()</script>", true},
    {"navigation", forbidden, "<script>location='URL/a.html'</script>", true},
    {"openWindow", forbidden, "<script>document.write('<img src=URL/a.png>')</script>", true},
    {"imageScript", unsupported, "<img src='javascript:" BEACON "'>"},
    {"styleScript", unsupported, "<p style='background:url(javascript:" BEACON ")'>x</p>"},
    {"visualBasic", unsupported, "<script language=vbscript>" BEACON "</script>"},
};

} // namespace

std::span<const HostileMail> hostileMails() {
    static const auto all = [] {
        std::vector<HostileMail> mails;
        const auto append = [&](const auto &group) { mails.insert(mails.end(), std::begin(group), std::end(group)); };
        append(images);
        append(vectorGraphics);
        append(styles);
        append(media);
        append(hints);
        append(frames);
        append(pages);
        append(scripts);
        return mails;
    }();
    return all;
}

QString hostOf(const HostileMail &mail, const QString &run) {
    return u"%1.%2.test"_s.arg(QString::fromLatin1(mail.name).toLower(), run);
}

QString htmlOf(const HostileMail &mail, const QString &run, quint16 port) {
    const auto host = u"%1:%2"_s.arg(hostOf(mail, run)).arg(port);
    return QString::fromLatin1(mail.html)
        .replace(u"URL/"_s, u"http://%1/"_s.arg(host))
        .replace(u"HOST"_s, host)
        .replace(u"ID"_s, u"only"_s + QString::fromLatin1(mail.name));
}

QList<QList<HostileMail>> hostilePages() {
    QList<QList<HostileMail>> result(1);
    for (const auto &mail : hostileMails()) {
        if (mail.needsOwnPage)
            result.append({mail});
        else
            result.first().append(mail);
    }
    return result;
}
