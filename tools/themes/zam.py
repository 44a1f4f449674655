"""Small writer of animation modules (.zam) for the theme generators."""
import math
from xml.sax.saxutils import escape, quoteattr


def fmt(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, float):
        s = ("%.3f" % v).rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return str(v)


def el(tag, *children, text=None, **attrs):
    a = "".join(" %s=%s" % (k.rstrip("_"), quoteattr(fmt(v))) for k, v in attrs.items() if v is not None)
    kids = [c for c in children if c]
    if text is not None:
        return "<%s%s>%s</%s>" % (tag, a, escape(text), tag)
    if not kids:
        return "<%s%s/>" % (tag, a)
    return "<%s%s>%s</%s>" % (tag, a, "".join(kids), tag)


def module(frames, *children, defs=(), width=1024, height=768, autoplay=False):
    body = []
    if defs:
        body.append(el("defs", *defs))
    body.extend(children)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n' +
            el("module", *body, version=1, width=width, height=height, frames=frames, fps=24,
               loop=False, autoplay=autoplay) + "\n")


def clip(name=None, *children, keys=(), **attrs):
    return el("clip", *children, *keys, name=name, **attrs)


def art(*shapes, **attrs):
    return el("art", *shapes, **attrs)


def key(frame, ease=None, **props):
    return el("key", frame=frame, **props, ease=ease)


def linear(id_, x1, y1, x2, y2, stops):
    return el("linearGradient", *[el("stop", offset=o, color=c, opacity=a) for o, c, a in stops],
              id=id_, x1=x1, y1=y1, x2=x2, y2=y2)


def radial(id_, cx, cy, r, stops, fx=None, fy=None):
    return el("radialGradient", *[el("stop", offset=o, color=c, opacity=a) for o, c, a in stops],
              id=id_, cx=cx, cy=cy, r=r, fx=fx, fy=fy)


def text(name, x, y, w, h, value, font, size, color, align="center", **attrs):
    return el("text", text=value, name=name, x=x, y=y, w=w, h=h, font=font, size=size, color=color,
              align=align, **attrs)


def ease_value(name, t):
    t = max(0.0, min(1.0, t))
    if name == "inOutCubic":
        return 4 * t ** 3 if t < 0.5 else 1 - (-2 * t + 2) ** 3 / 2
    if name == "outCubic":
        return 1 - (1 - t) ** 3
    if name == "inCubic":
        return t ** 3
    if name == "inOutSine":
        return -(math.cos(math.pi * t) - 1) / 2
    if name == "outQuad":
        return 1 - (1 - t) ** 2
    return t


def bezier(p0, p1, p2, p3, t):
    u = 1 - t
    return tuple(u ** 3 * a + 3 * u * u * t * b + 3 * u * t * t * c + t ** 3 * d
                 for a, b, c, d in zip(p0, p1, p2, p3))


def bezier_angle(p0, p1, p2, p3, t):
    u = 1 - t
    d = [3 * u * u * (b - a) + 6 * u * t * (c - b) + 3 * t * t * (d_ - c)
         for a, b, c, d_ in zip(p0, p1, p2, p3)]
    return math.degrees(math.atan2(d[1], d[0]))


class Track:
    """Keys of one clip, gathered from several generators, written in frame order."""

    def __init__(self):
        self.keys = {}

    def set(self, frame, ease=None, **props):
        k = self.keys.setdefault(frame, {})
        k.update(props)
        if ease:
            k["ease"] = ease

    def xml(self):
        out = []
        for f in sorted(self.keys):
            props = dict(self.keys[f])
            e = props.pop("ease", None)
            out.append(key(f, ease=e, **props))
        return out
