/*
 * Turns the XML of an animation module into a ModuleDocument, or into an error message. parse()
 * checks the size and hands the bytes to a Parser, which goes through them once from start to end,
 * so a gradient has to be defined before the shapes that use it. The methods that read an element
 * take its attributes first and then consume the input up to its end tag; nextStart() depends on
 * this to stay on its level. A failure at any depth throws ParseError, which run() turns into the
 * message. The bounds() methods give the extents that the limits are checked against.
 */
#include "render/module/ModuleDocument.h"

#include "platform/PathData.h"
#include "platform/Paths.h"
#include "render/module/ModuleArtBudget.h"
#include "render/module/ModuleEasing.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <cmath>

namespace zorv {

namespace {

// Carries a message from any depth of the recursive reading up to run(), so the methods in between
// need no error returns.
struct ParseError {
    QString message;
};

// Good for one run: the reader's position, the counters, the gradients and the cached pictures all
// belong to a single module.
class Parser {
public:
    Parser(const QByteArray& data, QString folder, const ModuleLimits& limits)
        : m_reader(data), m_folder(std::move(folder)), m_limits(limits) {}

    // On failure the half built document is dropped, null is returned and the message goes to
    // *error, so error must not be null.
    std::shared_ptr<ModuleDocument> run(QString* error) {
        auto doc = std::make_shared<ModuleDocument>();
        try {
            if (!nextStart())
                fail(QStringLiteral("no module element"));
            if (m_reader.name() != QLatin1String("module"))
                fail(QStringLiteral("the root element must be <module>"));
            readModule(*doc);
            checkArtBytes(*doc);
        } catch (const ParseError& e) {
            *error = e.message;
            return nullptr;
        }
        return doc;
    }

private:
    // Refuses a module whose art could not be cached within the budget even
    // at the stage's own scale.
    void checkArtBytes(ModuleDocument& doc) {
        // Stays with the document, because ModuleClip::createRoot builds the module's working
        // budget from it.
        doc.maxArtBytes = m_limits.maxArtBytes;
        const ModuleArtBudget budget(m_limits.maxArtBytes, QSizeF(doc.width, doc.height));
        qint64 total = 0;
        // Clips still to visit. The order does not matter, since the pictures are only summed up.
        std::vector<const ModuleClipDef*> open{&doc.root};
        while (!open.empty()) {
            const ModuleClipDef* clip = open.back();
            open.pop_back();
            for (const auto& child : clip->children) {
                if (child.art) {
                    const QRectF b = child.art->bounds();
                    total += ModuleArtBudget::pictureBytes(b, budget.pictureScale(b, 1));
                    // The pictures at scale 1 may take only one part in UNZOOMED_SHARE of the
                    // budget. The check sits inside the loop so that the walk ends at the first
                    // art past that share. It throws without fail(), because the reader has long
                    // passed the art and its line number would mislead.
                    if (total > m_limits.maxArtBytes / ModuleArtBudget::UNZOOMED_SHARE)
                        throw ParseError{
                            QStringLiteral("the module's art needs more than %1 MB of pictures")
                                .arg(m_limits.maxArtBytes / ModuleArtBudget::UNZOOMED_SHARE /
                                     (1024 * 1024))};
                }
                if (child.clip)
                    open.push_back(child.clip.get());
            }
        }
    }

    // Marked noreturn, so methods such as boolean() and align() can end in a call to it without
    // returning a value.
    [[noreturn]] void fail(const QString& message) {
        throw ParseError{QStringLiteral("%1 (line %2)").arg(message).arg(m_reader.lineNumber())};
    }

    // Moves to the next start element of the current level; false at its end.
    bool nextStart() {
        while (!m_reader.atEnd()) {
            const auto t = m_reader.readNext();
            // Without a document type the module cannot define entities of its own.
            if (t == QXmlStreamReader::DTD)
                fail(QStringLiteral("document type declarations are not accepted"));
            if (t == QXmlStreamReader::StartElement) {
                if (++m_elements > m_limits.maxElements)
                    fail(QStringLiteral("too many elements"));
                return true;
            }
            if (t == QXmlStreamReader::EndElement)
                return false;
        }
        // The reader also counts as at its end after an XML error, so this tells broken input from
        // input that has simply run out.
        if (m_reader.hasError())
            fail(m_reader.errorString());
        return false;
    }

    // Nested clips are read by nested calls, so this bound also limits the call stack. Each
    // enter() is paired with a leave() when the end tag is reached; after a failure the count no
    // longer matters, as the parser is given up.
    void enter() {
        if (++m_depth > m_limits.maxDepth)
            fail(QStringLiteral("elements nested too deeply"));
    }
    void leave() { --m_depth; }

    // Attributes belong to the current start element and are lost once the reader moves on, so
    // they must be read before its children are read or skipped.
    QString attr(const char* name) const {
        return m_reader.attributes().value(QLatin1String(name)).toString();
    }
    bool has(const char* name) const {
        return m_reader.attributes().hasAttribute(QLatin1String(name));
    }

    // The fallback is returned unchecked. A value that is given must be finite and no further from
    // 0 than maxCoordinate, otherwise the module is refused.
    double number(const char* name, double fallback) {
        if (!has(name))
            return fallback;
        bool ok = false;
        const double v = attr(name).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v) || std::abs(v) > m_limits.maxCoordinate)
            fail(QStringLiteral("attribute %1 is not a usable number").arg(QLatin1String(name)));
        return v;
    }
    // Keeps a missing attribute apart from one that is 0: the animation passes over a key without
    // the property, but moves towards a 0.
    std::optional<double> optNumber(const char* name) {
        if (!has(name))
            return std::nullopt;
        return number(name, 0);
    }
    // Both min and max are allowed values. They apply only to an attribute that is present, not to
    // the fallback.
    int integer(const char* name, int fallback, int min, int max) {
        if (!has(name))
            return fallback;
        bool ok = false;
        const int v = attr(name).trimmed().toInt(&ok);
        if (!ok || v < min || v > max)
            fail(QStringLiteral("attribute %1 must be a whole number from %2 to %3")
                     .arg(QLatin1String(name))
                     .arg(min)
                     .arg(max));
        return v;
    }
    bool boolean(const char* name, bool fallback) {
        if (!has(name))
            return fallback;
        const QString v = attr(name).trimmed();
        if (v == QLatin1String("true"))
            return true;
        if (v == QLatin1String("false"))
            return false;
        fail(QStringLiteral("attribute %1 must be true or false").arg(QLatin1String(name)));
    }
    // An empty name is accepted and means unnamed; the lookups by name in ModuleClip never return
    // such an item.
    QString name() {
        const QString n = attr("name");
        static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
        if (!n.isEmpty() && !re.match(n).hasMatch())
            fail(QStringLiteral("name \"%1\" must be letters, digits or _").arg(n.left(64)));
        return n;
    }
    QColor color(const QString& raw) {
        const QString v = raw.trimmed();
        QColor c;
        if (v.startsWith(QLatin1Char('#')) && (v.size() == 4 || v.size() == 7 || v.size() == 9)) {
            // QColor reads nine characters as #AARRGGBB, so the alpha is split off here: #11223380
            // becomes #112233 with alpha 0x80, which is 128.
            if (v.size() == 9) { // #RRGGBBAA
                c = QColor(v.left(7));
                bool ok = false;
                const int a = v.mid(7).toInt(&ok, 16);
                if (ok)
                    c.setAlpha(a);
            } else {
                c = QColor(v);
            }
        } else if (v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) && v.size() == 8) {
            c = QColor(QLatin1Char('#') + v.mid(2));
        }
        if (!c.isValid())
            fail(QStringLiteral("colour \"%1\" is not #RRGGBB").arg(v.left(32)));
        return c;
    }
    ModulePaint paint(const char* name, const char* opacityName, ModulePaint fallback) {
        if (!has(name))
            return fallback;
        const QString v = attr(name).trimmed();
        ModulePaint p;
        if (v == QLatin1String("none"))
            return p;
        if (v.startsWith(QLatin1String("url(#")) && v.endsWith(QLatin1Char(')'))) {
            // Cuts off the five characters in front and the bracket behind: url(#sky) has 9
            // characters, and the 3 from position 5 on are the id sky.
            const QString id = v.mid(5, v.size() - 6);
            const auto it = m_gradients.find(id);
            if (it == m_gradients.end())
                fail(QStringLiteral("gradient \"%1\" is not defined").arg(id.left(64)));
            // This is a copy, so the opacity below fades the stops for this one shape and leaves
            // the shared gradient as defined.
            p = it.value();
        } else {
            p.kind = ModulePaint::Solid;
            p.color = color(v);
        }
        // The opacity multiplies the alpha that the colour already has: alpha 0.5 with opacity 0.5
        // gives 0.25. A gradient has no alpha of its own, so each stop is scaled instead.
        const double op = std::clamp(number(opacityName, 1), 0.0, 1.0);
        if (op < 1) {
            if (p.kind == ModulePaint::Solid) {
                p.color.setAlphaF(p.color.alphaF() * op);
            } else {
                for (auto& s : p.stops)
                    s.second.setAlphaF(s.second.alphaF() * op);
            }
        }
        return p;
    }
    Qt::Alignment align(const QString& v) {
        if (v.isEmpty() || v == QLatin1String("left"))
            return Qt::AlignLeft;
        if (v == QLatin1String("center"))
            return Qt::AlignHCenter;
        if (v == QLatin1String("right"))
            return Qt::AlignRight;
        if (v == QLatin1String("justify"))
            return Qt::AlignJustify;
        fail(QStringLiteral("align must be left, center, right or justify"));
    }
    // Joins a list of functions into one matrix. With translate(10,0) scale(2), the point (1, 0)
    // is first scaled to (2, 0) and then moved to (12, 0).
    QTransform transform(const QString& raw) {
        QTransform t;
        static const QRegularExpression re(
            QStringLiteral("(translate|rotate|scale)\\s*\\(([^)]*)\\)"));
        auto it = re.globalMatch(raw);
        QTransform acc;
        while (it.hasNext()) {
            const auto m = it.next();
            QList<double> args;
            for (const QString& part : m.captured(2).split(
                     QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts)) {
                bool ok = false;
                const double v = part.toDouble(&ok);
                if (!ok || !std::isfinite(v))
                    fail(QStringLiteral("transform has a bad number"));
                args << v;
            }
            const QString fn = m.captured(1);
            QTransform step;
            if (fn == QLatin1String("translate") && !args.isEmpty()) {
                step.translate(args[0], args.value(1));
            } else if (fn == QLatin1String("rotate") && !args.isEmpty()) {
                // value() gives 0 for an argument that is not there, so rotate with a single
                // number turns about the point (0, 0).
                const double cx = args.value(1), cy = args.value(2);
                step.translate(cx, cy);
                step.rotate(args[0]);
                step.translate(-cx, -cy);
            } else if (fn == QLatin1String("scale") && !args.isEmpty()) {
                step.scale(args[0], args.size() > 1 ? args[1] : args[0]);
            }
            acc = step * acc; // later functions apply first, as in SVG
        }
        return acc;
    }

    // Gathers the characters up to the end tag of the current element. Tags nested inside are
    // dropped but their text is kept, so a<b>b</b>c gives abc; depth tells their end tags from the
    // one that ends the text.
    QString text() {
        QString out;
        int depth = 0;
        while (!m_reader.atEnd()) {
            const auto t = m_reader.readNext();
            if (t == QXmlStreamReader::Characters)
                out += m_reader.text();
            else if (t == QXmlStreamReader::StartElement)
                ++depth, ++m_elements;
            else if (t == QXmlStreamReader::EndElement && depth-- == 0)
                break;
            // Checked while gathering, so that overlong text is given up early and not first
            // collected whole.
            if (out.size() > m_limits.maxTextLength)
                fail(QStringLiteral("text too long"));
        }
        if (m_reader.hasError())
            fail(m_reader.errorString());
        return out.trimmed();
    }

    void readModule(ModuleDocument& doc) {
        // With 1 as both the lowest and the highest value, any other version is refused, and a
        // missing one counts as 1.
        doc.version = integer("version", 1, 1, 1);
        doc.width = number("width", 1024);
        doc.height = number("height", 768);
        doc.frameRate = number("fps", 24);
        if (doc.width <= 0 || doc.height <= 0 || doc.frameRate <= 0 || doc.frameRate > 240)
            fail(QStringLiteral("module size or frame rate out of range"));
        // The root has no timeline above it to follow, so it needs at least one frame, whereas a
        // nested clip may have 0.
        doc.root.frames = integer("frames", 1, 1, m_limits.maxFrames);
        doc.root.loop = boolean("loop", true);
        doc.root.autoplay = boolean("autoplay", true);
        // The 0 says that the root is placed on no timeline, which makes a key directly inside the
        // module an error.
        readClipBody(doc.root, 0, /*allowDefs=*/true);
        if (m_reader.hasError())
            fail(m_reader.errorString());
    }

    // Reads the children of a clip until its end tag. parentFrames is the
    // length of the timeline this clip is placed on (for its keys).
    void readClipBody(ModuleClipDef& clip, int parentFrames, bool allowDefs) {
        // For a clip without frames, readClip has put the length of the followed timeline here, so
        // labels and child clips are checked against the frames that they will really run on.
        const int ownFrames = clip.frames;
        enter();
        std::shared_ptr<ModuleArtDef> run; // bare shapes gather into one art
        while (nextStart()) {
            const auto n = m_reader.name();
            // In a nested clip the condition fails, so defs ends up in the last branch and is
            // skipped.
            if (n == QLatin1String("defs") && allowDefs) {
                readDefs();
                continue;
            }
            if (isShape(n)) {
                if (!run) {
                    // The art takes its place among the children at the first shape of a run;
                    // later shapes are added to it through the shared pointer.
                    run = std::make_shared<ModuleArtDef>();
                    clip.children.push_back({run, nullptr, nullptr});
                }
                readShape(*run);
                continue;
            }
            // Anything else ends the run, which keeps the order of the children as written: rect,
            // rect, clip, circle gives an art with two shapes, the clip, then a second art with
            // the circle.
            run.reset();
            if (n == QLatin1String("art")) {
                auto art = std::make_shared<ModuleArtDef>();
                readArt(*art);
                clip.children.push_back({art, nullptr, nullptr});
            } else if (n == QLatin1String("text")) {
                clip.children.push_back({nullptr, readText(), nullptr});
            } else if (n == QLatin1String("clip")) {
                clip.children.push_back({nullptr, nullptr, readClip(ownFrames)});
            } else if (n == QLatin1String("key")) {
                if (parentFrames == 0)
                    fail(QStringLiteral("the module itself has no keys"));
                clip.keys.push_back(readKey(parentFrames));
            } else if (n == QLatin1String("label")) {
                ModuleLabel l;
                l.name = name();
                l.frame = integer("frame", 1, 1, ownFrames);
                clip.labels.push_back(l);
                m_reader.skipCurrentElement();
            } else {
                m_reader.skipCurrentElement(); // later versions may add elements
            }
        }
        leave();
        // The interpolation in ModuleClip stops at the first key after the frame, so it needs
        // ascending order. The sort is stable, so of two keys on one frame the one written later
        // still comes later and counts from that frame on.
        std::stable_sort(clip.keys.begin(), clip.keys.end(),
                         [](const ModuleKey& a, const ModuleKey& b) { return a.frame < b.frame; });
    }

    std::shared_ptr<ModuleClipDef> readClip(int parentFrames) {
        auto clip = std::make_shared<ModuleClipDef>();
        clip->name = name();
        clip->x = number("x", 0);
        clip->y = number("y", 0);
        // Stands in for whichever of scaleX and scaleY is missing: scale 2 with scaleY 1 gives 2
        // across and 1 down.
        const double s = number("scale", 1);
        clip->scaleX = number("scaleX", s);
        clip->scaleY = number("scaleY", s);
        clip->rotation = number("rotation", 0);
        clip->alpha = std::clamp(number("alpha", 1), 0.0, 1.0);
        clip->origin = QPointF(number("originX", 0), number("originY", 0));
        // For both from and to, 0 means no limit at that end; other values are frames of the
        // timeline that this clip is placed on.
        clip->from = integer("from", 0, 0, parentFrames);
        clip->to = integer("to", 0, 0, parentFrames);
        clip->frames = integer("frames", 0, 0, m_limits.maxFrames);
        clip->loop = boolean("loop", true);
        clip->autoplay = boolean("autoplay", true);
        if (has("clipRect")) {
            const auto parts =
                attr("clipRect")
                    .split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
            QList<double> v;
            for (const auto& p : parts) {
                bool ok = false;
                v << p.toDouble(&ok);
                if (!ok || !std::isfinite(v.last()))
                    fail(QStringLiteral("clipRect has a bad number"));
            }
            if (v.size() != 4 || v[2] < 0 || v[3] < 0)
                fail(QStringLiteral("clipRect is x, y, width, height"));
            clip->clipRect = QRectF(v[0], v[1], v[2], v[3]);
        }
        const int timeline = clip->frames > 0 ? clip->frames : parentFrames;
        clip->frames = clip->frames > 0 ? clip->frames : 0;
        ModuleClipDef& c = *clip;
        // The effective length is swapped in while the body is read. In a parent of 30 frames, a
        // clip without frames has its labels checked against 1 to 30 and then gets its 0 back, by
        // which ModuleClip knows that it follows the parent.
        const int saved = c.frames;
        c.frames = timeline; // children and labels are numbered on this timeline
        // The clip's own keys are numbered on the parent's timeline even when the clip has frames
        // of its own, as it is the parent's playhead that places it.
        readClipBody(c, parentFrames, false);
        c.frames = saved;
        return clip;
    }

    ModuleKey readKey(int frames) {
        ModuleKey k;
        k.frame = integer("frame", 1, 1, frames);
        k.x = optNumber("x");
        k.y = optNumber("y");
        // Read before scaleX and scaleY, so that either of these can replace the common value on
        // its axis. An axis that neither sets stays empty and this key does not affect it.
        if (const auto s = optNumber("scale")) {
            k.scaleX = s;
            k.scaleY = s;
        }
        if (const auto s = optNumber("scaleX"))
            k.scaleX = s;
        if (const auto s = optNumber("scaleY"))
            k.scaleY = s;
        k.rotation = optNumber("rotation");
        if (const auto a = optNumber("alpha"))
            k.alpha = std::clamp(*a, 0.0, 1.0);
        // The ease shapes the stretch that leads up to this key, not the one that leaves it. An
        // unknown name refuses the module.
        const auto ease = ModuleEasing::fromName(attr("ease"));
        if (!ease)
            fail(QStringLiteral("unknown ease \"%1\"").arg(attr("ease").left(32)));
        k.ease = *ease;
        m_reader.skipCurrentElement();
        return k;
    }

    std::shared_ptr<ModuleTextDef> readText() {
        auto t = std::make_shared<ModuleTextDef>();
        t->name = name();
        t->rect = QRectF(number("x", 0), number("y", 0), number("w", 100), number("h", 30));
        if (t->rect.width() <= 0 || t->rect.height() <= 0)
            fail(QStringLiteral("a text field needs a width and a height"));
        if (has("font"))
            t->format.font = attr("font").left(64);
        t->format.size = number("size", 12);
        if (t->format.size <= 0 || t->format.size > 1000)
            fail(QStringLiteral("text size out of range"));
        if (has("color"))
            t->format.color = color(attr("color"));
        t->format.align = align(attr("align"));
        t->format.bold = boolean("bold", false);
        t->format.italic = boolean("italic", false);
        t->format.leading = number("leading", 0);
        t->format.letterSpacing = number("letterSpacing", 0);
        t->wordWrap = boolean("wrap", true);
        t->multiline = boolean("multiline", true);
        // Has to come last, because it moves the reader past the attributes that the lines above
        // need.
        t->text = text();
        return t;
    }

    static bool isShape(QStringView n) {
        return n == QLatin1String("rect") || n == QLatin1String("ellipse") ||
               n == QLatin1String("circle") || n == QLatin1String("path") ||
               n == QLatin1String("polygon") || n == QLatin1String("polyline") ||
               n == QLatin1String("line") || n == QLatin1String("image") ||
               n == QLatin1String("svg");
    }

    void readArt(ModuleArtDef& art) {
        // One of these four attributes is enough to turn the shadow on; the rest then take their
        // defaults, such as a blur of 8 and an offset of 4 downwards.
        if (has("shadowBlur") || has("shadowX") || has("shadowY") || has("shadowColor")) {
            art.hasShadow = true;
            art.shadowColor = has("shadowColor") ? color(attr("shadowColor")) : QColor(Qt::black);
            art.shadowColor.setAlphaF(std::clamp(number("shadowAlpha", 0.35), 0.0, 1.0));
            // The upper limit also bounds the margin that ModuleArtDef::bounds() adds around the
            // shadow: 64 * 1.5 + 2 is 98 units.
            art.shadowBlur = std::clamp(number("shadowBlur", 8), 0.0, 64.0);
            art.shadowOffset = QPointF(number("shadowX", 0), number("shadowY", 4));
        }
        if (has("src")) { // shorthand: one picture or SVG drawing
            // The position and size are read from the art element itself here. This shape goes
            // into the list before the child shapes read below.
            ModuleShape s;
            readPicture(s, attr("src"));
            art.shapes.push_back(std::move(s));
        }
        enter();
        while (nextStart()) {
            if (isShape(m_reader.name()))
                readShape(art);
            else
                m_reader.skipCurrentElement();
        }
        leave();
    }

    QList<QPointF> points(const QString& raw) {
        const auto parts =
            raw.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
        // The limit counts single numbers, so at most half as many points are accepted. An odd
        // count is refused, which keeps parts[i + 1] below within the list.
        if (parts.size() % 2 != 0 || parts.size() > m_limits.maxPathLength)
            fail(QStringLiteral("points come in x, y pairs"));
        QList<QPointF> out;
        for (int i = 0; i < parts.size(); i += 2) {
            bool a = false, b = false;
            const double x = parts[i].toDouble(&a), y = parts[i + 1].toDouble(&b);
            if (!a || !b || !std::isfinite(x) || !std::isfinite(y))
                fail(QStringLiteral("points has a bad number"));
            out << QPointF(x, y);
        }
        return out;
    }

    void readShape(ModuleArtDef& art) {
        const QString n = m_reader.name().toString();
        ModuleShape s;
        // As in SVG, a shape with no fill attribute is filled black, while a missing stroke means
        // that no outline is drawn.
        ModulePaint black;
        black.kind = ModulePaint::Solid;
        black.color = Qt::black;
        s.fill = paint("fill", "fillOpacity", black);
        s.stroke = paint("stroke", "strokeOpacity", ModulePaint());
        s.strokeWidth = std::max(0.0, number("strokeWidth", 1));
        s.opacity = std::clamp(number("opacity", 1), 0.0, 1.0);
        if (has("transform"))
            s.transform = transform(attr("transform"));
        if (n == QLatin1String("rect")) {
            const QRectF r(number("x", 0), number("y", 0), number("w", 0), number("h", 0));
            // radius wins over rx, and ry falls back to whichever was used, so a single number
            // rounds the corners evenly.
            const double rx = number("radius", number("rx", 0));
            if (rx > 0)
                s.path.addRoundedRect(r, rx, number("ry", rx));
            else
                s.path.addRect(r);
        } else if (n == QLatin1String("ellipse") || n == QLatin1String("circle")) {
            // Serves as the fallback for both radii, so circle and ellipse share this branch: r 10
            // with ry 5 gives 10 across and 5 down.
            const double r = number("r", 0);
            s.path.addEllipse(QPointF(number("cx", 0), number("cy", 0)), number("rx", r),
                              number("ry", r));
        } else if (n == QLatin1String("path")) {
            const QString d = attr("d");
            if (d.size() > m_limits.maxPathLength)
                fail(QStringLiteral("path data too long"));
            // Path data that parses only in part is refused, so a damaged path does not show up as
            // a shorter one.
            bool complete = false;
            s.path = PathData::parse(d, &complete);
            if (!complete)
                fail(QStringLiteral("path data is malformed"));
        } else if (n == QLatin1String("polygon") || n == QLatin1String("polyline")) {
            const auto pts = points(attr("points"));
            // Without points the path stays empty, but the shape is still added to the art.
            if (!pts.isEmpty()) {
                s.path.moveTo(pts.first());
                for (int i = 1; i < pts.size(); ++i)
                    s.path.lineTo(pts[i]);
                if (n == QLatin1String("polygon"))
                    s.path.closeSubpath();
            }
        } else if (n == QLatin1String("line")) {
            s.path.moveTo(number("x1", 0), number("y1", 0));
            s.path.lineTo(number("x2", 0), number("y2", 0));
            // A line encloses no area, so the default black fill is taken away and only the stroke
            // remains.
            s.fill = ModulePaint();
        } else { // image, svg
            readPicture(s, attr("src"));
        }
        // Path data and transforms can reach past what any one number may say.
        const QRectF b = s.bounds();
        const double reach = 4 * m_limits.maxCoordinate;
        // Written as a negated test on purpose to keep: every comparison with NaN is false, so
        // bounds that are not numbers are refused along with those that are too far out.
        if (!(b.left() >= -reach && b.right() <= reach && b.top() >= -reach && b.bottom() <= reach))
            fail(QStringLiteral("a shape reaches beyond %1 units").arg(reach));
        art.shapes.push_back(std::move(s));
        // Moves on to the shape's end tag, so that the caller's nextStart() goes on with the next
        // sibling and not with something inside the shape.
        m_reader.skipCurrentElement();
    }

    void readPicture(ModuleShape& s, const QString& src) {
        // parse() may be given no folder, and then a module can hold shapes and text but no
        // pictures.
        if (m_folder.isEmpty())
            fail(QStringLiteral("pictures need a module folder"));
        // Parts of the path are made of letters, digits, _ and -, joined by single slashes, and
        // the only dot is the one before the extension. A leading slash or a .. therefore does not
        // match, nor does an extension in capitals.
        static const QRegularExpression re(QStringLiteral(
            "^[A-Za-z0-9_\\-]{1,64}(/[A-Za-z0-9_\\-]{1,64})*\\.(png|jpg|jpeg|svg)$"));
        if (!re.match(src).hasMatch())
            fail(QStringLiteral("picture name \"%1\" is not a plain file name").arg(src.left(64)));
        const auto path = Paths::resolveUnder(m_folder, src);
        if (!path)
            fail(QStringLiteral("picture \"%1\" is outside the module folder").arg(src));
        // Keyed by the resolved path, so a file used by several shapes is read and counted once.
        // The lookup adds the entry straight away, so the new picture is already in the size
        // below: with a limit of 3, the fourth file makes it 4 and is refused.
        auto& cached = m_resources[*path];
        if (cached.isNull()) {
            if (m_resources.size() > m_limits.maxResources)
                fail(QStringLiteral("too many pictures"));
            QFile f(*path);
            if (!f.open(QIODevice::ReadOnly))
                fail(QStringLiteral("picture \"%1\" cannot be read").arg(src));
            // Checked before readAll(), so an oversized file is not taken into memory.
            if (f.size() > m_limits.maxResourceBytes)
                fail(QStringLiteral("picture \"%1\" is too large").arg(src));
            cached = f.readAll();
        }
        const bool svg = src.endsWith(QLatin1String(".svg"));
        QSizeF natural;
        if (svg) {
            QSvgRenderer r(cached);
            if (!r.isValid())
                fail(QStringLiteral("picture \"%1\" is not a readable SVG").arg(src));
            natural = r.viewBoxF().size();
            s.kind = ModuleShape::Svg;
            s.svg = cached;
        } else {
            QBuffer buf(&cached);
            QImageReader reader(&buf);
            // Asks for the size before decoding, so an image with too long a side is refused
            // before its pixels are unpacked.
            const QSize size = reader.size();
            if (!size.isValid() || size.width() > m_limits.maxImageSide ||
                size.height() > m_limits.maxImageSide)
                fail(QStringLiteral("picture \"%1\" is unreadable or too large").arg(src));
            s.image = reader.read();
            if (s.image.isNull())
                fail(QStringLiteral("picture \"%1\" cannot be decoded").arg(src));
            natural = s.image.size();
            s.kind = ModuleShape::Image;
        }
        // A missing width or height falls back to the picture's own, each by itself: a picture of
        // 200 by 100 with w 50 gets a rectangle of 50 by 100, not 50 by 25.
        s.rect = QRectF(number("x", 0), number("y", 0), number("w", natural.width()),
                        number("h", natural.height()));
    }

    void readDefs() {
        enter();
        while (nextStart()) {
            const auto n = m_reader.name();
            const bool linear = n == QLatin1String("linearGradient");
            if (!linear && n != QLatin1String("radialGradient")) {
                m_reader.skipCurrentElement();
                continue;
            }
            ModulePaint p;
            // name takes precedence over id when both are given. Only name is held to the pattern
            // for names.
            const QString id = name().isEmpty() ? attr("id") : name();
            if (id.isEmpty())
                fail(QStringLiteral("a gradient needs an id"));
            if (linear) {
                p.kind = ModulePaint::Linear;
                // Without coordinates the gradient runs straight down, from (0, 0) to (0, 100).
                p.start = QPointF(number("x1", 0), number("y1", 0));
                p.end = QPointF(number("x2", 0), number("y2", 100));
            } else {
                p.kind = ModulePaint::Radial;
                p.start = QPointF(number("cx", 0), number("cy", 0));
                p.radius = number("r", 100);
                // In a radial gradient end holds the focal point, which falls back to the centre
                // read just before.
                p.end = QPointF(number("fx", p.start.x()), number("fy", p.start.y()));
            }
            enter();
            while (nextStart()) {
                if (m_reader.name() == QLatin1String("stop")) {
                    const double off = std::clamp(number("offset", 0), 0.0, 1.0);
                    QColor c = color(attr("color"));
                    c.setAlphaF(c.alphaF() * std::clamp(number("opacity", 1), 0.0, 1.0));
                    p.stops.push_back({off, c});
                }
                m_reader.skipCurrentElement();
            }
            leave();
            // Refused here, so that every gradient which paint() can look up has at least one
            // stop.
            if (p.stops.isEmpty())
                fail(QStringLiteral("gradient \"%1\" has no stops").arg(id));
            // Brings the stops into ascending order. Two stops at the same offset keep the order
            // in which they were written, which decides the colour on either side of that edge.
            std::stable_sort(p.stops.begin(), p.stops.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            // An id that is used again replaces the earlier gradient, but only for shapes read
            // from here on, since earlier ones hold their own copy.
            m_gradients.insert(id, p);
        }
        leave();
    }

    QXmlStreamReader m_reader;
    QString m_folder;
    ModuleLimits m_limits;
    // Runs over the whole module and never goes down, unlike m_depth, which falls back as elements
    // end.
    int m_elements = 0;
    int m_depth = 0;
    QHash<QString, ModulePaint> m_gradients;
    QHash<QString, QByteArray> m_resources;
};

} // namespace

QRectF ModuleShape::bounds() const {
    // The control points enclose the curve, so this rectangle can be larger than the path but does
    // not cut into it. Half of a stroke lies outside the path, and the full width is allowed for:
    // a rectangle of 100 by 50 with a stroke of 4 gives 108 by 58. The transform comes last, so it
    // scales the stroke margin too.
    QRectF r = kind == Path ? path.controlPointRect() : rect;
    if (kind == Path && stroke.kind != ModulePaint::None)
        r.adjust(-strokeWidth, -strokeWidth, strokeWidth, strokeWidth);
    return transform.mapRect(r);
}

QRectF ModuleArtDef::bounds() const {
    QRectF shapeBounds;
    for (const auto& s : shapes)
        shapeBounds |= s.bounds();
    QRectF all = shapeBounds;
    if (hasShadow) {
        // A blur of 8 gives a margin of 14. With an offset of (0, 4), a shape from (0, 0) to (100,
        // 100) has bounds from (-14, -10) to (114, 118). The shadow is laid around the shapes
        // alone, which is why their bounds are kept apart from the total.
        const double b = shadowBlur * 1.5 + 2;
        all |= shapeBounds.translated(shadowOffset).adjusted(-b, -b, b, b);
    }
    return all;
}

ModuleDocument::Parsed ModuleDocument::parse(const QByteArray& data, const QString& resourceFolder,
                                             const ModuleLimits& limits) {
    // Comes first, so that data over the limit never reaches the XML reader.
    if (data.size() > limits.maxFileBytes)
        return Parsed::fail(
            QStringLiteral("the module is larger than %1 bytes").arg(limits.maxFileBytes));
    Parser parser(data, resourceFolder, limits);
    QString error;
    std::shared_ptr<const ModuleDocument> document = parser.run(&error);
    if (!document)
        return Parsed::fail(error);
    return Parsed::of(std::move(document));
}

ModuleDocument::Parsed ModuleDocument::parseFile(const QString& path, const ModuleLimits& limits) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Parsed::fail(
            QStringLiteral("cannot read %1: %2").arg(QFileInfo(path).fileName(), f.errorString()));
    // Tested on the open file before its content is read; parse() then applies the same limit to
    // the bytes that were actually read.
    if (f.size() > limits.maxFileBytes)
        return Parsed::fail(
            QStringLiteral("the module is larger than %1 bytes").arg(limits.maxFileBytes));
    // The folder that holds the module file becomes the one in which its pictures are looked up.
    return parse(f.readAll(), QFileInfo(path).absolutePath(), limits);
}

} // namespace zorv
