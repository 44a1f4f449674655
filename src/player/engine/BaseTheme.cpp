/*
 * Plays one theme: it loads a header module and an end module, writes slide text and graphics into
 * their named holders, and runs numbered sequences of frames on them. Loading is a chain of
 * events, from load() through the fonts and the header to the end module, and effectStart() does
 * nothing until that chain has raised EVENT_COMPLETE. drawSlide() and setContent() fill the slots
 * of the header, while effectStart() picks the frames and onFrame() follows the module until the
 * stop frame and reports the sequence as done. m_cleared is the common off switch: fail() and
 * clear() set it, and the loading and frame callbacks return early on it.
 */
#include "player/engine/BaseTheme.h"

#include "graphics/SlidePictures.h"
#include "graphics/SlideTextField.h"
#include "graphics/ZorvUtils.h"
#include "graphics/charts/Chart.h"
#include "model/DataHelper.h"
#include "model/EventConstants.h"
#include "model/ManageModel.h"
#include "model/UIEvent.h"
#include "model/ZorvModel.h"
#include "platform/EventDispatcher.h"
#include "platform/FrameClock.h"
#include "player/engine/DrawSlideSprite.h"
#include "render/module/ModuleClip.h"
#include "render/module/ModuleLoader.h"
#include "render/module/ModuleTextField.h"
#include "render/module/TextEffect.h"
#include "themes/FontLoader.h"
#include "themes/TextEffectFile.h"
#include "themes/ThemeStyleFile.h"
#include "ui/ViewRetirement.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>
#include <cstdlib>

namespace zorv {

const EventName BaseTheme::EVENT_COMPLETE = name(u"complete");
// Raised during play as well as while loading, since a stalled sequence also ends in fail(). The
// event's data holds the reason under "message".
const EventName BaseTheme::EVENT_LOAD_FAILED = name(u"themeLoadFailed");

namespace {
const QString TYPE_SEQUENCE_PAUSE = QStringLiteral("SequencePause");
// Frames a sequence may run past its own length before it counts as stalled.
constexpr int STALL_MARGIN_FRAMES = 48;

// A frame past the module's last frame is never reached: the module stops there.
QString reachProblem(const QList<FrameTriple>& triples, int frames, const QString& module) {
    for (int i = 0; i < triples.size(); ++i) {
        const FrameTriple& t = triples[i];
        // With a module of 20 frames, a triple of 1, 10 and 25 has the maximum 25, which is over
        // 20, so the module is refused. The message counts triples from 1.
        if (std::max({t.first, t.middle, t.end}) > frames)
            return QStringLiteral(
                       "frame triple %1 reaches past the last frame (%2) of the %3 module")
                .arg(i + 1)
                .arg(frames)
                .arg(module);
    }
    return {};
}

QString stripMarkers(const QString& text) {
    QString out = text;
    return out.remove(DataHelper::HIGHLIGHT_MARKER);
}

ModuleClip* clipOf(QGraphicsObject* o) {
    return qobject_cast<ModuleClip*>(o);
}

// A named holder: a top-level child, else the first descendant of that name
// (themes may nest their slots inside a moving camera clip).
QGraphicsObject* holderIn(const ModuleClip* module, const QString& name) {
    // A null module is allowed, so callers can pass headerModule() or endModule() before loading
    // or after clear() and simply get no holder.
    if (!module)
        return nullptr;
    if (QGraphicsObject* o = module->getChildByName(name))
        return o;
    return module->findDescendant(name);
}
ModuleClip* holderClip(const ModuleClip* module, const QString& name) {
    return clipOf(holderIn(module, name));
}
} // namespace

BaseTheme::BaseTheme(QGraphicsItem* parent)
    : QGraphicsObject(parent), m_graphics([this](const QDomElement& slide, int k) {
          // Runs when a graphic is built, not here, so it reads the title style that is set by
          // then. setContent() passes the same arguments when it has to build a graphic itself,
          // which keeps both ways alike.
          return ZorvUtils::getSlideAssestMain(slide, k, titleStyle(), false, 1000, 750);
      }) {}

BaseTheme::~BaseTheme() {
    if (!m_cleared)
        clear();
}

QRectF BaseTheme::boundingRect() const {
    return {0, 0, STAGE_WIDTH, STAGE_HEIGHT};
}

QString BaseTheme::themeType() const {
    return xmlSelectedTheme.attribute(QStringLiteral("type"));
}
QString BaseTheme::subType() const {
    return xmlSelectedTheme.attribute(QStringLiteral("subType"));
}
// The MaskStop variant counts as multi-reference too; code that needs the mask handling alone asks
// maskStop().
bool BaseTheme::multiReference() const {
    return subType() == QLatin1String("multiReftenceBG") || maskStop();
}
bool BaseTheme::maskStop() const {
    return subType() == QLatin1String("multiReftenceBGMaskStop");
}

QDomElement BaseTheme::titleStyle() const {
    return xmlThemesStyles.documentElement().firstChildElement(QStringLiteral("title"));
}

// k counts from 1 over all child elements of "sequences", whatever their tag. For 0 or a number
// past the end the result is a null element, whose attributes read as empty and convert to 0.
QDomElement BaseTheme::sequenceEntry(int k) const {
    const QDomElement seqs = titleStyle().firstChildElement(QStringLiteral("sequences"));
    int index = 1;
    for (QDomElement e = seqs.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (index++ == k)
            return e;
    return {};
}

// i counts from 0 over the slides of type "content" only. With the slides top, content, content,
// end, i = 1 gives the third element, and i = 2 gives a null element.
QDomElement BaseTheme::contentSlide(int i) const {
    int index = 0;
    for (QDomElement s = data.firstChildElement(QStringLiteral("slide")); !s.isNull();
         s = s.nextSiblingElement(QStringLiteral("slide"))) {
        if (s.attribute(QStringLiteral("type")) != QLatin1String("content"))
            continue;
        if (index++ == i)
            return s;
    }
    return {};
}

ModuleClip* BaseTheme::headerModule() const {
    return m_header ? m_header->content() : nullptr;
}
ModuleClip* BaseTheme::endModule() const {
    return m_end ? m_end->content() : nullptr;
}
QGraphicsObject* BaseTheme::headerHost() const {
    return m_header;
}

// Text may sit in a module's own field or in a plain text item. Anything else, null included,
// gives null, so callers need only one check.
QTextDocument* BaseTheme::documentOf(QGraphicsObject* field) {
    if (auto* m = qobject_cast<ModuleTextField*>(field))
        return m->document();
    if (auto* t = qobject_cast<QGraphicsTextItem*>(field))
        return t->document();
    return nullptr;
}

// The first failure wins: later calls return at once, so listeners hear of one failure at most.
// Play is stopped before the event goes out, and the modules stay in place.
void BaseTheme::fail(const QString& message) {
    if (m_cleared)
        return;
    m_cleared = true; // nothing more happens in a failed player
    stopPlay();
    UIEvent e(EVENT_LOAD_FAILED, false, false, {{QStringLiteral("message"), message}});
    EventDispatcher::instance().dispatchEvent(this, e);
}

void BaseTheme::load() {
    m_header = new ModuleLoader(this);
    m_end = new ModuleLoader(this); // above the header host
    // Each host stays hidden until its module has received its text and stands on frame 1.
    m_header->setVisible(false);
    m_end->setVisible(false);
    const ThemeStyleFile style = ThemeStyleFile::fromDocument(xmlThemesStyles);
    m_headerTriples = style.headerTriples;
    m_endTriple = style.endTriple.value_or(FrameTriple{});
    QString problem =
        style.ok()
            ? style.checkPlayable(xmlSelectedTheme.attribute(QStringLiteral("slideCount")).toInt(),
                                  subType())
            : style.error;
    // A missing folder replaces a style error found before it, while the sequence count matters
    // only where nothing else is wrong.
    if (themeFolder.isEmpty() || !QFileInfo(themeFolder).isDir())
        problem = QStringLiteral("The theme folder was not found");
    else if (problem.isEmpty() && sequenceCount <= 0)
        problem = QStringLiteral("The theme has no end sequence");
    if (!problem.isEmpty()) {
        // Reported from the event loop, after the owner has added its listeners.
        QMetaObject::invokeMethod(
            this, [this, problem] { fail(problem); }, Qt::QueuedConnection);
        return;
    }
    // The font table, then the fonts.
    auto& fonts = ZorvModel::instance().arrAllFonts;
    QVariantList request;
    for (const QString& family : style.fontFamilies()) {
        QString stem = family;
        // The table is keyed by the family name as written, and only "data" carries the shortened
        // form: "Open Sans" gives "OpenSans".
        stem.remove(QRegularExpression(QStringLiteral("[ \\r\\n]")));
        const QVariantMap entry{{QStringLiteral("fFileName"), family},
                                {QStringLiteral("data"), stem}};
        fonts.insert(family, entry);
        request.append(entry);
    }
    // The listener is added before loadFonts(), so a completion raised during that call is not
    // missed.
    EventDispatcher::instance().addEventListener(&FontLoader::instance(),
                                                 EventConstants::EVENT_FONT_LOAD_COMPLETE, this,
                                                 &BaseTheme::onFontsLoaded);
    FontLoader::instance().loadFonts(request);
}

void BaseTheme::onFontsLoaded(Event&) {
    // The font loader is shared, so a later font load elsewhere would otherwise run this again and
    // load the header a second time.
    EventDispatcher::instance().removeEventListener(&FontLoader::instance(),
                                                    EventConstants::EVENT_FONT_LOAD_COMPLETE, this,
                                                    &BaseTheme::onFontsLoaded);
    if (m_cleared)
        return;
    m_hasEffects = false;
    // Text effects are optional: if the style does not enable them or the file does not parse,
    // m_hasEffects stays false and the theme plays without them.
    if (TextEffectFile::isEnabled(
            xmlThemesStyles.documentElement().attribute(QStringLiteral("hasTextEffect")))) {
        const TextEffectFile file =
            TextEffectFile::parseFile(themeFolder + QLatin1Char('/') + TextEffectFile::FILE_NAME);
        if (file.ok()) {
            m_effects = file.document;
            m_hasEffects = true;
        }
    }
    loadHeader();
}

void BaseTheme::loadHeader() {
    auto& d = EventDispatcher::instance();
    d.addEventListener(m_header, ModuleLoader::EVENT_COMPLETE, this, &BaseTheme::onHeaderLoaded);
    d.addEventListener(m_header, ModuleLoader::EVENT_IO_ERROR, this, &BaseTheme::onLoadError);
    m_header->load(themeFolder + QStringLiteral("/header") + ModuleLoader::MODULE_EXTENSION);
}

void BaseTheme::onLoadError(Event& e) {
    fail(e.data.value(QStringLiteral("message")).toString());
}

void BaseTheme::onHeaderLoaded(Event&) {
    if (m_cleared)
        return;
    // Without a slide of type "top" this stays null and the welcome text is written as an empty
    // string.
    QDomElement top;
    for (QDomElement s = data.firstChildElement(QStringLiteral("slide")); !s.isNull();
         s = s.nextSiblingElement(QStringLiteral("slide")))
        if (s.attribute(QStringLiteral("type")) == QLatin1String("top")) {
            top = s;
            break;
        }
    // The triples can be checked against the module only now, as its frame count is not known
    // before it has loaded. This comes before anything is shown.
    const QString problem = reachProblem(m_headerTriples, headerModule()->totalFrames(), "header");
    if (!problem.isEmpty()) {
        fail(problem);
        return;
    }
    welcomeText(top.firstChildElement(QStringLiteral("title")).text());
    headerModule()->gotoAndStop(1);
    m_header->setVisible(true);
    auto& d = EventDispatcher::instance();
    d.addEventListener(m_end, ModuleLoader::EVENT_COMPLETE, this, &BaseTheme::onEndLoaded);
    d.addEventListener(m_end, ModuleLoader::EVENT_IO_ERROR, this, &BaseTheme::onLoadError);
    m_end->load(themeFolder + QStringLiteral("/end") + ModuleLoader::MODULE_EXTENSION);
}

void BaseTheme::onEndLoaded(Event&) {
    if (m_cleared)
        return;
    QDomElement end;
    for (QDomElement s = data.firstChildElement(QStringLiteral("slide")); !s.isNull();
         s = s.nextSiblingElement(QStringLiteral("slide")))
        if (s.attribute(QStringLiteral("type")) == QLatin1String("end")) {
            end = s;
            break;
        }
    // The end module has a single triple, checked in the same way as the header's list.
    const QString problem = reachProblem({m_endTriple}, endModule()->totalFrames(), "end");
    if (!problem.isEmpty()) {
        fail(problem);
        return;
    }
    endText(end.firstChildElement(QStringLiteral("title")).text());
    endModule()->gotoAndStop(1);
    m_end->setVisible(true);
    // Set before the event, so that a listener may call effectStart() straight from
    // EVENT_COMPLETE.
    m_ready = true;
    UIEvent e(EVENT_COMPLETE);
    EventDispatcher::instance().dispatchEvent(this, e);
}

void BaseTheme::writeHolderText(ModuleClip* module, const QString& holder, const QString& text) {
    if (!module)
        return;
    ModuleClip* h = holderClip(module, holder);
    ModuleTextField* field = h ? h->textField(QStringLiteral("txtField")) : nullptr;
    if (!field)
        return;
    // Only the font is exchanged; the rest of the field's default format is kept.
    if (ManageModel::instance().objTheme.boolUniversalFont) {
        ModuleTextFormat f = field->defaultTextFormat();
        f.font = ZorvModel::instance().normalFont;
        field->setDefaultTextFormat(f);
    }
    // The module's own format stays; the highlight markers go.
    field->setText(stripMarkers(text));
}

void BaseTheme::welcomeText(const QString& text) {
    writeHolderText(headerModule(), QStringLiteral("txtWelcome"), text);
}
void BaseTheme::endText(const QString& text) {
    writeHolderText(endModule(), QStringLiteral("txtEnd"), text);
}

// n counts from 1, and n equal to sequenceCount means the end module; every other number plays on
// the header. For a backward run, n is the sequence to return to, not the one being left.
void BaseTheme::effectStart(int n, bool backward) {
    if (m_cleared || !m_ready)
        return;
    m_n = n;
    m_backward = backward;
    m_playEnd = (n == sequenceCount);
    ModuleClip* module = nullptr;
    if (m_playEnd) {
        module = endModule();
        m_first = m_endTriple.first;
        m_trigger = m_endTriple.middle;
        m_stop = m_endTriple.end;
    } else {
        module = headerModule();
        // value() gives a default triple for a number outside the list instead of failing.
        const FrameTriple t = m_headerTriples.value(n - 1);
        if (!backward) {
            m_first = t.first;
            m_trigger = t.middle;
            m_stop = t.end;
        } else {
            // A backward run goes from the end of sequence n + 1 to the end of sequence n. If
            // sequence 2 ends at frame 40 and sequence 3 at 70, effectStart(2, true) sets m_first
            // and m_trigger to 70 and m_stop to 40.
            m_backCount = 0;
            m_first = m_trigger = m_headerTriples.value(n).end;
            m_stop = t.end;
        }
    }
    if (!module)
        return;
    // A backward run has its stop below its start, so the forward test cannot apply to it.
    if (m_stop > m_first || backward) {
        // A sequence started while another is running replaces it: the old frame listener goes,
        // and the replaced sequence raises no end event.
        if (m_frameId)
            FrameClock::instance().removeFrameListener(m_frameId);
        m_playing = true;
        // The frame budget covers the way from start to stop, the way from trigger to stop and the
        // margin. A triple of 10, 20 and 40 gives 30 + 20 + 48 = 98 frames; the backward run from
        // 70 to 40 gives 30 + 30 + 48 = 108.
        m_framesLeft =
            std::abs(m_stop - m_first) + std::abs(m_trigger - m_stop) + STALL_MARGIN_FRAMES;
        m_frameId = FrameClock::instance().addFrameListener(this, [this] { onFrame(); });
        module->gotoAndPlay(m_first - 1);
        if (maskStop()) {
            // Where such a mask exists, the stop moves one frame down, so a forward sequence with
            // its stop at 40 is done at 39. The budget above was worked out with the unchanged
            // stop.
            if (ModuleClip* mask = module->clip(QStringLiteral("txtEndMask"))) {
                mask->gotoAndPlay(m_trigger);
                m_stop -= 1;
            }
            if (ModuleClip* slideMask = module->clip(QStringLiteral("slideMask")))
                slideMask->gotoAndPlay(m_first - 1);
        }
    }
    // The end host lies above the header, so its opacity alone decides which of the two is seen.
    // It is made transparent rather than hidden when a header sequence plays.
    if (m_playEnd) {
        if (headerModule())
            headerModule()->stop();
        m_end->setOpacity(1);
    } else {
        m_header->setOpacity(1);
        m_end->setOpacity(0);
    }
}

// Ends the watching only; the module itself is stopped by the caller where that is needed. Setting
// the id to 0 makes repeated calls harmless.
void BaseTheme::stopPlay() {
    if (m_frameId)
        FrameClock::instance().removeFrameListener(m_frameId);
    m_frameId = 0;
    m_playing = false;
}

void BaseTheme::onFrame() {
    if (m_cleared) {
        stopPlay();
        return;
    }
    ModuleClip* module = m_playEnd ? endModule() : headerModule();
    if (!module) {
        stopPlay();
        return;
    }
    if (--m_framesLeft < 0) {
        // Whatever the file holds, a sequence that never reaches its stop
        // frame must not keep the show (and every press) waiting for ever.
        fail(QStringLiteral("sequence %1 did not reach its stop frame %2").arg(m_n).arg(m_stop));
        return;
    }
    const int c = module->currentFrame();
    ModuleClip* slideMask = maskStop() ? module->clip(QStringLiteral("slideMask")) : nullptr;
    ModuleClip* endMask = module->clip(QStringLiteral("txtEndMask"));
    if (slideMask && c == m_stop)
        slideMask->stop();
    // Odd sequences from 3 on bring in content, and their text effect starts on the trigger frame.
    // In a SequencePause theme, sequence 3 belongs to slot (3 - 1) / 2 = 1 and sequence 5 to slot
    // 2; in other themes the slide drawn last is used.
    if (m_n > 2 && m_n % 2 == 1 && !m_playEnd && c == m_trigger) {
        QGraphicsObject* owner =
            themeType() == TYPE_SEQUENCE_PAUSE ? textHolder((m_n - 1) / 2) : m_currentSlide.data();
        if (themeType() == TYPE_SEQUENCE_PAUSE) {
            // The slot that was just filled: the sequence 2k+1 shows slot k.
            owner = textHolder((m_n - 1) / 2);
        }
        if (owner)
            applyTextEffects(owner, TextEffectFile::KIND_CONTENT);
    }
    if (c == m_stop) {
        module->stop();
        if (endMask)
            endMask->stop();
        // Must come before the event: a listener may start the next sequence from it, and stopping
        // afterwards would cancel that new run.
        stopPlay();
        // Copied because a listener that starts another sequence changes m_playEnd. The listener
        // may also clear the player, so m_cleared is read again before the second event.
        const bool wasEnd = m_playEnd;
        UIEvent done(EventConstants::EVENT_SWF_PLAY_SEQ_END, false, false,
                     {{QStringLiteral("sequence"), m_n}, {QStringLiteral("backward"), m_backward}});
        EventDispatcher::instance().dispatchEvent(this, done);
        if (wasEnd && !m_cleared) {
            UIEvent end(EventConstants::EVENT_SWF_END_PAY_COMPLETE);
            EventDispatcher::instance().dispatchEvent(this, end);
        }
        return;
    }
    // The effects of the welcome and end texts start on the trigger frame, provided it is not also
    // the stop frame, for which the branch above has already returned.
    if (m_n == 1 && c == m_trigger)
        if (ModuleClip* h = holderClip(module, QStringLiteral("txtWelcome")))
            applyTextEffects(h, TextEffectFile::KIND_TOP);
    if (m_playEnd && c == m_trigger)
        if (ModuleClip* h = holderClip(module, QStringLiteral("txtEnd")))
            applyTextEffects(h, TextEffectFile::KIND_TOP);
    // An image export skips the frames in between: the module jumps to its stop frame, and the
    // next call finds it there and raises the end events as usual.
    if (ZorvModel::instance().isImageExport) {
        module->gotoAndStop(m_stop);
        return;
    }
    // Going back is done by hand, one frame per call, with the module stopped. From a trigger of
    // 70 the calls show 69, 68 and so on; the thirtieth lands on 40, and the call after it ends
    // the sequence if m_stop is 40.
    if (m_backward) {
        module->stop();
        ++m_backCount;
        module->gotoAndStop(m_trigger - m_backCount);
        if (maskStop()) {
            // The end mask is held on the trigger frame while the slide mask goes back together
            // with the module.
            if (endMask)
                endMask->gotoAndStop(m_trigger);
            if (slideMask)
                slideMask->gotoAndStop(m_trigger - m_backCount);
        }
    }
}

// A theme with one shared slot has a holder without a number, which is looked for first: directly
// in the header, then in its set, then at any depth. In that case k has no influence.
QGraphicsObject* BaseTheme::getRefrenceBG(int k) const {
    ModuleClip* h = headerModule();
    if (!h)
        return nullptr;
    if (QGraphicsObject* o = h->getChildByName(QStringLiteral("referenceBg")))
        return o;
    if (ModuleClip* set = holderClip(h, QStringLiteral("referenceBgSet")))
        if (QGraphicsObject* o = set->getChildByName(QStringLiteral("referenceBg")))
            return o;
    if (QGraphicsObject* o = holderIn(h, QStringLiteral("referenceBg")))
        return o;
    // In multi-reference themes the slot used last by drawSlide() takes precedence over k. After a
    // draw into slot 2, asking for 5 gives "referenceBg02".
    const int number = multiReference() && m_lastThemeSlot > 0 ? m_lastThemeSlot : k;
    return holderIn(h, QStringLiteral("referenceBg0") + QString::number(number));
}

// A shared text holder comes before numbered ones. The 0 is a fixed part of the name, so 3 gives
// "txtSlide03" and 10 gives "txtSlide010".
QString BaseTheme::getTextPlaceHolder(int k) const {
    ModuleClip* h = headerModule();
    if (holderIn(h, QStringLiteral("txtSlide")))
        return QStringLiteral("txtSlide");
    return QStringLiteral("txtSlide0") + QString::number(k);
}

QGraphicsObject* BaseTheme::textHolder(int k) const {
    ModuleClip* h = headerModule();
    return holderIn(h, getTextPlaceHolder(k));
}

void BaseTheme::clearRefrenceBG(QGraphicsObject* slot) {
    if (!slot)
        return;
    const QList<QGraphicsItem*> items = slot->childItems();
    // Starts at 1 because the slot's first child is kept; everything placed after it is removed.
    // The list is a copy, so deleting children does not disturb the loop.
    for (int index = 1; index < items.size(); ++index) {
        QGraphicsItem* item = items.at(index);
        // Slide views and charts are cleared before they are deleted; other items are just
        // deleted.
        if (auto* view = dynamic_cast<DrawSlideSprite*>(item))
            view->clear();
        else if (auto* chart = dynamic_cast<Chart*>(item))
            chart->clear();
        delete item;
    }
}

void BaseTheme::drawSlide(int i, int k, int h) {
    // h, if above 0, names the slot to draw into, while k stays the sequence number of the view.
    // drawSlide(4, 5, 2) puts content slide 4 into slot 2, with the size of sequence entry 2 and
    // seqNumber 5.
    const int m = h > 0 ? h : k;
    // Must be set before the lookup, as getRefrenceBG() reads it in multi-reference themes.
    m_lastThemeSlot = m;
    QGraphicsObject* slot = getRefrenceBG(m);
    clearRefrenceBG(slot);
    if (!slot)
        return;
    auto* view = new DrawSlideSprite();
    view->seqNumber = k;
    view->_xmlThemes = xmlThemesStyles;
    const QDomElement entry = sequenceEntry(m);
    view->setSize(entry.attribute(QStringLiteral("width")).toDouble(),
                  entry.attribute(QStringLiteral("height")).toDouble());
    const QDomElement slide = contentSlide(i);
    // The graphic is asked for by the pair (i, k), so prepareSlide() has to be called with the
    // same two numbers for work done ahead to be used.
    view->init(slide, m_graphics.take(i, k));
    view->setParentItem(slot);
    m_currentSlide = view;
}

// A slide with an image is prepared by the shared picture store; any other slide is noted in
// m_graphics, where buildAhead() works on it later.
void BaseTheme::prepareSlide(int i, int k) {
    const QDomElement image = contentSlide(i).firstChildElement(QStringLiteral("image"));
    if (!image.isNull())
        SlidePictures::instance().prepare(image, k, titleStyle());
    else
        m_graphics.want(i, k, contentSlide(i));
}

// After clear() or fail() this returns false without touching m_graphics.
bool BaseTheme::buildAhead() {
    return !m_cleared && m_graphics.buildOne();
}

// The slot number comes first here and the slide second, the reverse of drawSlide(). The title is
// written even where the header has no slot for a graphic.
void BaseTheme::setContent(int k, int i) {
    const QDomElement slide = contentSlide(i);
    setTitle(k, slide.firstChildElement(QStringLiteral("title")).text());
    QGraphicsObject* slot = getRefrenceBG(k);
    clearRefrenceBG(slot);
    if (!slot)
        return;
    const QDomElement entry = sequenceEntry(k);
    QGraphicsObject* graphic = m_graphics.take(i, k);
    // Nothing was built ahead for this pair, so the graphic is built now.
    if (!graphic)
        graphic = ZorvUtils::getSlideAssestMain(slide, k, titleStyle(), false, 1000, 750);
    if (!graphic)
        return;
    graphic->setParentItem(slot);
    graphic->setPos(0, 0);
    // Position and scale are reset before the graphic is fitted from its own "width" and "height"
    // properties to the size in the sequence entry.
    graphic->setScale(1);
    ZorvUtils::resizeAssetsToRefrenceBG(graphic, graphic->property("width").toDouble(),
                                        graphic->property("height").toDouble(),
                                        entry.attribute(QStringLiteral("width")).toDouble(),
                                        entry.attribute(QStringLiteral("height")).toDouble());
    m_currentGraphic = graphic;
}

void BaseTheme::setTitle(int k, const QString& text) {
    auto* holder = clipOf(textHolder(k));
    ModuleTextField* field = holder ? holder->textField(QStringLiteral("txtField")) : nullptr;
    if (!field)
        return;
    const QDomElement entry = sequenceEntry(k);
    const double tw = entry.attribute(QStringLiteral("textWidth")).toDouble();
    const double th = entry.attribute(QStringLiteral("textHeight")).toDouble();
    // A missing or zero size leaves the field with the dimensions it has in the module.
    if (tw > 0)
        field->setWidth(tw);
    if (th > 0)
        field->setHeight(th);
    // The highlight markers stay in the text here, unlike in writeHolderText(). The styles work on
    // the document, so the text has to be in it before setTextStyle() runs.
    field->setText(text);
    field->setWordWrap(true);
    setTextStyle(k, field->document());
    field->update();
}

void BaseTheme::setTextStyle(int k, QTextDocument* field, bool point) {
    auto& helper = DataHelper::instance();
    // k counts from 1 and the styles from 0, so slot 1 uses style 0. The normal style is applied
    // first, so that the highlight style has the last word.
    helper.applyNormalStyle(xmlThemesStyles.documentElement(), field, k - 1, point);
    helper.applyHighLightStyle(xmlThemesStyles.documentElement(), field, k - 1, point);
}

QGraphicsObject* BaseTheme::getSubTextThemeFeild(int n) const {
    ModuleClip* h = headerModule();
    ModuleClip* holder = holderClip(h, QStringLiteral("txtSet") + QString::number(n));
    return holder ? holder->textField(QStringLiteral("txtField")) : nullptr;
}

// In a SequencePause theme the text lies in a holder of the header; otherwise it belongs to the
// slide view inside the slot. The parameter hides the method themeType(), so the caller's value
// decides.
QGraphicsObject* BaseTheme::getTextThemeFeild(int k, const QString& themeType) const {
    if (themeType == TYPE_SEQUENCE_PAUSE) {
        auto* holder = clipOf(textHolder(k));
        return holder ? holder->textField(QStringLiteral("txtField")) : nullptr;
    }
    QGraphicsObject* slot = getRefrenceBG(k);
    if (!slot)
        return nullptr;
    for (QGraphicsItem* item : slot->childItems())
        if (auto* view = dynamic_cast<DrawSlideSprite*>(item))
            return view->slideTextFeild();
    return nullptr;
}

QGraphicsObject* BaseTheme::getTextThemeFeildParent(int k, const QString& themeType) const {
    if (themeType == TYPE_SEQUENCE_PAUSE)
        return textHolder(k);
    return m_currentSlide;
}

// For SequencePause k is ignored and the graphic from the latest setContent() is returned. Other
// types look in the slot for the first slide view.
QGraphicsObject* BaseTheme::getAssetSlideAsset(const QString& themeType, int k) const {
    if (themeType == TYPE_SEQUENCE_PAUSE)
        return m_currentGraphic;
    QGraphicsObject* slot = getRefrenceBG(k);
    if (!slot)
        return nullptr;
    for (QGraphicsItem* item : slot->childItems())
        if (auto* view = dynamic_cast<DrawSlideSprite*>(item))
            return view->slideAsset();
    return nullptr;
}

QPointF BaseTheme::getAssetScalePoint(const QString& themeType, int k) const {
    QGraphicsObject* asset = getAssetSlideAsset(themeType, k);
    if (!asset || !m_header)
        return {};
    // Gives the asset's top left corner in the coordinates of the header host. A missing asset
    // gives (0, 0), which callers cannot tell from a real corner at that point.
    return m_header->mapFromItem(asset, QPointF(0, 0));
}

void BaseTheme::applyTextEffects(QGraphicsObject* holder, const QString& kind) {
    if (ManageModel::instance().objTheme.boolUniversalFont || !holder)
        return;
    // One text effect exists at a time: the previous one goes even if the new holder turns out to
    // have no text or no matching description.
    if (m_effect)
        delete m_effect.data();
    m_effect = nullptr;
    if (!m_hasEffects)
        return;
    QGraphicsObject* field = nullptr;
    if (auto* view = qobject_cast<DrawSlideSprite*>(holder))
        field = view->slideTextFeild();
    else if (auto* clip = clipOf(holder))
        field = clip->textField(QStringLiteral("txtField"));
    QTextDocument* doc = documentOf(field);
    if (!doc || doc->isEmpty())
        return;
    TextEffectFile file;
    file.document = m_effects;
    const QDomElement description = file.effectFor(kind);
    if (description.isNull())
        return;
    auto* effect = new TextEffect(holder);
    // A description that cannot be used drops the effect, and the text stays as it is.
    if (!effect->setDescription(description)) {
        delete effect;
        return;
    }
    effect->setTarget(field);
    m_effect = effect;
}

void BaseTheme::clear() {
    // Set first, so that callbacks set off by the teardown below return without doing anything.
    m_cleared = true;
    m_ready = false;
    EventDispatcher::instance().removeEventListener(&FontLoader::instance(),
                                                    EventConstants::EVENT_FONT_LOAD_COMPLETE, this,
                                                    &BaseTheme::onFontsLoaded);
    stopPlay();
    ModuleLoader::stopAllSounds();
    if (m_effect)
        delete m_effect.data();
    for (ModuleLoader* host : {m_header, m_end}) {
        // The hosts are null if load() was never called.
        if (!host)
            continue;
        ViewRetirement::letGo(this, host);
        if (ModuleClip* c = host->content())
            c->stop();
        host->unload();
        ViewRetirement::dispose(host, ViewRetirement::Deletion::Now);
    }
    // From here on headerModule() and endModule() give null, so the lookups built on them find
    // nothing instead of reaching disposed modules.
    m_header = m_end = nullptr;
    m_graphics.clear();
    xmlThemesStyles = QDomDocument();
    ZorvModel::instance().clearAssets();
}

} // namespace zorv
