/*
 * Builds a tree of graphics items from a parsed ModuleDocument and animates it. createRoot makes
 * the root, whose build() recurses through the clip definitions and enters each clip as a follower
 * of the timeline that places it and in the root's flat lists. On a clock frame the root's tick()
 * moves the playing timelines through setFrame, which has their followers work out their placement
 * from their keys in place(); the frame callbacks run afterwards. The lists hold QPointers, so
 * clips deleted on the way are skipped.
 */
#include "render/module/ModuleClip.h"

#include "platform/FrameClock.h"
#include "render/module/ModuleArt.h"
#include "render/module/ModuleArtBudget.h"
#include "render/module/ModuleTextField.h"

#include <QPainterPath>

namespace zorv {

ModuleClip* ModuleClip::createRoot(std::shared_ptr<const ModuleDocument> document,
                                   QGraphicsItem* parent) {
    if (!document)
        return nullptr;
    // Points into the document, which stays alive because the clips share its ownership; taken
    // before the pointer is moved away.
    const ModuleClipDef* def = &document->root;
    auto* root = new ModuleClip(std::move(document), def, nullptr, parent);
    root->m_frames = std::max(1, def->frames);
    root->m_playing = def->autoplay;
    root->m_timelines.push_back(root);
    root->m_clips.push_back(root);
    // Has to exist before build(), which passes it to each ModuleArt in the module.
    root->m_artBudget = std::make_shared<ModuleArtBudget>(
        root->m_document->maxArtBytes, QSizeF(root->m_document->width, root->m_document->height));
    root->build();
    for (const auto& tl : root->m_timelines)
        tl->applyFrame();
    // Registered once for the module's life, so the module always moves
    // before any frame handler that its owner registers later.
    root->m_clockId = FrameClock::instance().addFrameListener(root, [root] { root->tick(); });
    return root;
}

// A null timelineOwner marks the root, whose length and play state createRoot sets itself.
ModuleClip::ModuleClip(std::shared_ptr<const ModuleDocument> document, const ModuleClipDef* def,
                       ModuleClip* timelineOwner, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_document(std::move(document)), m_def(def),
      m_timelineOwner(timelineOwner) {
    setObjectName(def->name);
    if (timelineOwner) {
        m_frames = def->frames;
        m_playing = def->frames > 0 && def->autoplay;
    }
    if (def->clipRect)
        setFlag(ItemClipsChildrenToShape);
    // Notes which properties the keys set, so that place() leaves the others alone after the first
    // placement.
    for (const auto& k : def->keys) {
        m_keyed.x |= k.x.has_value();
        m_keyed.y |= k.y.has_value();
        m_keyed.transform |= k.scaleX || k.scaleY || k.rotation;
        m_keyed.alpha |= k.alpha.has_value();
    }
}

ModuleClip::~ModuleClip() {
    // Only the root registers with the clock. Its listener holds a raw pointer to the root, so it
    // must go when the root does.
    if (m_clockId)
        FrameClock::instance().removeFrameListener(m_clockId);
}

void ModuleClip::build() {
    ModuleClip* root = rootClip();
    // Children follow this clip if it has frames of its own, otherwise the timeline that this clip
    // follows.
    ModuleClip* placer = m_frames > 0 ? this : m_timelineOwner;
    for (const auto& child : m_def->children) {
        if (child.art) {
            new ModuleArt(child.art, root->m_artBudget, this);
        } else if (child.text) {
            new ModuleTextField(*child.text, this);
        } else if (child.clip) {
            auto* c = new ModuleClip(m_document, child.clip.get(), placer, this);
            // Even a clip with its own timeline is placed by the one around it; its own frames
            // move only what is inside it.
            placer->m_followers.push_back(c);
            root->m_clips.push_back(c);
            if (c->m_frames > 0)
                root->m_timelines.push_back(c);
            c->build();
        }
    }
}

ModuleClip* ModuleClip::rootClip() {
    ModuleClip* c = this;
    while (c->m_timelineOwner)
        c = c->m_timelineOwner;
    return c;
}

// The root has at least one frame and m_timelineOwner is itself a clip with frames, so the result
// is not null.
ModuleClip* ModuleClip::timeline() {
    return m_frames > 0 ? this : m_timelineOwner;
}
const ModuleClip* ModuleClip::timeline() const {
    return m_frames > 0 ? this : m_timelineOwner;
}

void ModuleClip::gotoAndStop(int frame) {
    ModuleClip* t = timeline();
    t->m_playing = false;
    t->setFrame(frame);
}

void ModuleClip::gotoAndPlay(int frame) {
    ModuleClip* t = timeline();
    t->m_playing = true;
    t->setFrame(frame);
}

bool ModuleClip::gotoAndStop(const QString& label) {
    ModuleClip* t = timeline();
    // Labels come from the definition of the clip that owns the timeline. An unknown label leaves
    // the playhead and the play state as they were.
    for (const auto& l : t->m_def->labels) {
        if (l.name == label) {
            t->gotoAndStop(l.frame);
            return true;
        }
    }
    return false;
}

bool ModuleClip::gotoAndPlay(const QString& label) {
    ModuleClip* t = timeline();
    for (const auto& l : t->m_def->labels) {
        if (l.name == label) {
            t->gotoAndPlay(l.frame);
            return true;
        }
    }
    return false;
}

void ModuleClip::play() {
    timeline()->m_playing = true;
}
void ModuleClip::stop() {
    timeline()->m_playing = false;
}
int ModuleClip::currentFrame() const {
    return timeline()->m_frame;
}
int ModuleClip::totalFrames() const {
    return timeline()->m_frames;
}
bool ModuleClip::isPlaying() const {
    return timeline()->m_playing;
}

int ModuleClip::addFrameCallback(FrameCallback callback) {
    const int id = m_nextCallback++;
    m_callbacks.emplace_back(id, std::move(callback));
    return id;
}

void ModuleClip::removeFrameCallback(int id) {
    // The entry is only blanked, as tick() may be working through the list; tick() erases it
    // afterwards.
    for (auto& c : m_callbacks) {
        if (c.first == id)
            c.second = nullptr; // dropped after the current tick
    }
}

QGraphicsObject* ModuleClip::getChildByName(const QString& name) const {
    if (name.isEmpty())
        return nullptr;
    for (QGraphicsItem* item : childItems()) {
        if (auto* o = item->toGraphicsObject(); o && o->objectName() == name)
            return o;
    }
    return nullptr;
}

ModuleClip* ModuleClip::clip(const QString& name) const {
    return qobject_cast<ModuleClip*>(getChildByName(name));
}

ModuleTextField* ModuleClip::textField(const QString& name) const {
    return qobject_cast<ModuleTextField*>(getChildByName(name));
}

QGraphicsObject* ModuleClip::find(const QString& path) const {
    const QStringList parts = path.split(QLatin1Char('.'));
    const ModuleClip* at = this;
    QGraphicsObject* found = nullptr;
    for (int i = 0; i < parts.size(); ++i) {
        // Null when the part before named something other than a clip. Only the last part of a
        // path may be a text field or another object.
        if (!at)
            return nullptr;
        found = at->getChildByName(parts[i]);
        if (!found)
            return nullptr;
        at = qobject_cast<ModuleClip*>(found);
    }
    return found;
}

QGraphicsObject* ModuleClip::findDescendant(const QString& name) const {
    if (name.isEmpty())
        return nullptr;
    for (QGraphicsItem* item : childItems()) {
        auto* o = item->toGraphicsObject();
        if (!o)
            continue;
        if (o->objectName() == name)
            return o;
        // A clip's whole subtree is searched before its next sibling, so a deep match in an
        // earlier clip wins over a later direct child.
        if (auto* c = qobject_cast<ModuleClip*>(o)) {
            if (auto* d = c->findDescendant(name))
                return d;
        }
    }
    return nullptr;
}

QRectF ModuleClip::boundingRect() const {
    return m_def->clipRect.value_or(QRectF());
}

QPainterPath ModuleClip::shape() const {
    QPainterPath p;
    if (m_def->clipRect)
        p.addRect(*m_def->clipRect);
    return p;
}

void ModuleClip::setFrame(int frame) {
    // Frames out of range go to the nearest end: with 30 frames, 0 gives 1 and 99 gives 30.
    m_frame = std::clamp(frame, 1, std::max(1, m_frames));
    applyFrame();
}

void ModuleClip::applyFrame() {
    for (const auto& f : m_followers) {
        if (f)
            f->place(m_frame);
    }
}

namespace {

// Looks only at keys that set the property; they must be in ascending frame order. Between two of
// them the value runs along the later key's ease, outside them it holds the nearest key's value,
// and with none it is the base. With x 0 at frame 1 and 100 at frame 11, frame 6 gives t = 5/10,
// so x is 50 if the ease returns 0.5.
double valueAt(const std::vector<ModuleKey>& keys, std::optional<double> ModuleKey::*prop,
               double base, int frame) {
    const ModuleKey* before = nullptr;
    const ModuleKey* after = nullptr;
    for (const auto& k : keys) {
        if (!(k.*prop))
            continue;
        if (k.frame <= frame) {
            before = &k;
        } else {
            after = &k;
            break;
        }
    }
    if (!before && !after)
        return base;
    if (!before)
        return *(after->*prop);
    if (!after || after->frame == before->frame)
        return *(before->*prop);
    const double t = double(frame - before->frame) / double(after->frame - before->frame);
    const double e = after->ease.valueForProgress(t);
    return *(before->*prop) + (*(after->*prop) - *(before->*prop)) * e;
}

} // namespace

void ModuleClip::place(int parentFrame) {
    const ModuleClipDef& d = *m_def;
    // Only what the module animates is set again on later frames, so a holder
    // the engine hides or moves stays as the engine left it.
    const bool first = !m_placed;
    m_placed = true;
    // Both ends are included and 0 leaves an end open: from 5 with to 0 shows the clip from frame
    // 5 on.
    if (first || d.from != 0 || d.to != 0)
        setVisible((d.from == 0 || parentFrame >= d.from) && (d.to == 0 || parentFrame <= d.to));
    if (!first && d.keys.empty())
        return;
    const auto& k = d.keys;
    const double x = valueAt(k, &ModuleKey::x, d.x, parentFrame);
    const double y = valueAt(k, &ModuleKey::y, d.y, parentFrame);
    const double sx = valueAt(k, &ModuleKey::scaleX, d.scaleX, parentFrame);
    const double sy = valueAt(k, &ModuleKey::scaleY, d.scaleY, parentFrame);
    const double r = valueAt(k, &ModuleKey::rotation, d.rotation, parentFrame);
    const double a = valueAt(k, &ModuleKey::alpha, d.alpha, parentFrame);
    if (first || m_keyed.x || m_keyed.y)
        setPos(x, y);
    if (first || m_keyed.transform) {
        QTransform t;
        if (r != 0 || sx != 1 || sy != 1) {
            // Scales, then rotates, about the origin, which stays put: with origin (50, 20) and
            // scale 2, the point (60, 20) goes to (70, 20).
            t.translate(d.origin.x(), d.origin.y());
            t.rotate(r);
            t.scale(sx, sy);
            t.translate(-d.origin.x(), -d.origin.y());
        }
        if (transform() != t)
            setTransform(t);
    }
    if (first || m_keyed.alpha)
        setOpacity(std::clamp(a, 0.0, 1.0));
}

void ModuleClip::tick() {
    const auto timelines = m_timelines;
    for (const auto& tl : timelines) {
        if (!tl || !tl->m_playing)
            continue;
        int next = tl->m_frame + 1;
        if (next > tl->m_frames) {
            // A looping timeline of one frame comes back to its current frame, so setFrame is not
            // called and nothing is placed again.
            if (tl->m_def->loop) {
                next = 1;
            } else {
                next = tl->m_frames;
                tl->m_playing = false;
            }
        }
        if (next != tl->m_frame)
            tl->setFrame(next);
    }
    // A callback may delete clips, even the root with its lists, so the loop runs over a copy and
    // checks the pointers again.
    const auto clips = m_clips;
    for (const auto& c : clips) {
        if (!c || c->m_callbacks.empty())
            continue;
        // The ids are fixed beforehand, so a callback that one of these adds to the same clip
        // first runs on the next tick.
        std::vector<int> ids;
        for (const auto& cb : c->m_callbacks)
            ids.push_back(cb.first);
        for (int id : ids) {
            if (!c)
                break;
            // Called through a copy, since the callback may add to the list and so move its
            // storage.
            FrameCallback fn;
            for (const auto& cb : c->m_callbacks) {
                if (cb.first == id)
                    fn = cb.second;
            }
            if (fn) // removed during this tick: not called
                fn(*c);
        }
        if (c) {
            auto& list = c->m_callbacks;
            list.erase(
                std::remove_if(list.begin(), list.end(), [](const auto& e) { return !e.second; }),
                list.end());
        }
    }
}

} // namespace zorv
