#!/usr/bin/env python3
"""Generates the shipped themes and the test themes.

Usage: make_themes.py REPO_ROOT

Writes projectResources/ThemeList.xml, projectResources/template/<module>/
(theme.xml, header.zam, end.zam) for "marvel", "paperPlane" and "postitNote",
the structural test themes under tests/themes/data/ and the preview module
the loopback server shows for the themes of its catalogue. Thumbnails are
rendered afterwards by zorv_module_render (see make_thumbnails.sh).
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zam import (Track, art, bezier, bezier_angle, clip, ease_value, el, key, linear, module,
                 radial, text)

W, H = 1024, 768


def write(path, content):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)


def theme_xml(family, size, entries, shadow_alpha, blur, shadow_color, header, end, has_effect=None):
    seqs = "".join('\n      <sequence%d width="%s" height="%s" normalColor="%s" highLightColor="%s"/>'
                   % (i + 1, w, h, n, hl) for i, (w, h, n, hl) in enumerate(entries))
    effect = ' hasTextEffect="%s"' % has_effect if has_effect else ""
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<theme verticalAlign="middle" horizontalAlign="center"%s>\n'
            '  <title fontFamily="%s" fontSize="%d" textAlign="center">\n'
            '    <highlight fontFamily="%s" fontSize="%d" fontWeight="normal"/>\n'
            '    <sequences>%s\n    </sequences>\n'
            '    <filters>\n'
            '      <dropShadow distance="1" angle="45.0" color="%s" alpha="%s" blurX="%s" blurY="%s" '
            'strength="1" quality="2" hideObject="false" inner="false" knockout="false"/>\n'
            '    </filters>\n'
            '  </title>\n'
            '  <headerFrameValue>%s</headerFrameValue>\n'
            '  <endFrameValue>%s</endFrameValue>\n'
            '</theme>\n') % (effect, family, size, family, size, seqs, shadow_color, shadow_alpha,
                             blur, blur, header, end)


def theme_list():
    rows = [("Classic slides", "A new spin on an old way to present", "marvel", "1001", 1, 4, 5),
            ("Paper Plane", "A whimsical tour following a paper plane", "paperPlane", "1002", 4, 10, 11),
            ("Stickies", "A great way to visualize your points using sticky notes", "postitNote",
             "1003", 5, 12, 13)]
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<themes>', '  <c1 name="My Themes">']
    for name, desc, mod, id_, n, le, end in rows:
        out.append('    <theme name="%s" description="%s" module="%s" id="%s" type="Moduler" '
                   'slideCount="%d" loopStart="3" loopEnd="%d" end="%d" purchased="true" bundle="false"/>'
                   % (name, desc, mod, id_, n, le, end))
    out += ['  </c1>', '</themes>', '']
    return "\n".join(out)


# ---------------------------------------------------------------- marvel
# A dark stage with a spotlight; the slide is a green card that spins in.

def marvel_backdrop():
    return [
        art(el("rect", w=W, h=H, fill="url(#mvBg)")),
        art(el("polygon", points="392,-20 632,-20 940,700 84,700", fill="url(#mvBeam)"),
            el("ellipse", cx=512, cy=700, rx=470, ry=60, fill="url(#mvFloor)")),
        art(*[el("rect", x=0, y=y, w=W, h=1, fill="#ffffff", fillOpacity=0.025) for y in range(40, 700, 36)]),
    ]


MV_DEFS = [
    radial("mvBg", 512, 260, 820, [(0, "#2e3458", 1), (0.55, "#161a31", 1), (1, "#07080f", 1)]),
    linear("mvBeam", 0, 0, 0, 700, [(0, "#fff6d8", 0.22), (0.7, "#fff6d8", 0.05), (1, "#fff6d8", 0)]),
    radial("mvFloor", 512, 700, 470, [(0, "#fff2c4", 0.25), (1, "#fff2c4", 0)]),
    linear("mvCard", 0, 0, 800, 600, [(0, "#8cc152", 1), (1, "#3f7d20", 1)]),
    linear("mvGold", 0, 0, 600, 0, [(0, "#c9a24a", 0), (0.5, "#f4d68a", 1), (1, "#c9a24a", 0)]),
]


def marvel_ornament(y, width=520, dx=0):
    x = (W - width) / 2 + dx
    return [el("rect", x=x, y=y, w=width, h=1.5, fill="url(#mvGold)"),
            el("path", d="M %s %s l 9 -9 l 9 9 l -9 9 z" % (W / 2 - 9 + dx, y + 0.75), fill="#f4d68a")]


def marvel_header():
    card = Track()
    card.set(1, scale=0.2, rotation=-120, alpha=0)
    card.set(145, scale=0.2, rotation=-120, alpha=0)
    card.set(168, ease="outBack", scale=1, rotation=0, alpha=1)
    card.set(177, scale=1, rotation=0, alpha=1)
    card.set(178, scale=1, rotation=0, alpha=1)
    card.set(200, ease="inCubic", scale=0.25, rotation=110, alpha=0)
    welcome = Track()
    welcome.set(1, alpha=0, y=330)
    welcome.set(20, alpha=0, y=330)
    welcome.set(60, ease="outCubic", alpha=1, y=290)
    welcome.set(85, alpha=1, y=290)
    welcome.set(112, ease="inCubic", alpha=0, y=200)
    curtain = Track()
    curtain.set(1, alpha=1)
    curtain.set(24, ease="outQuad", alpha=0)
    beam = Track()
    beam.set(1, alpha=0.4)
    beam.set(40, ease="inOutSine", alpha=1)
    beam.set(120, alpha=1)
    beam.set(150, ease="inOutSine", alpha=0.75)
    line = Track()
    line.set(1, scaleX=0, alpha=0)
    line.set(40, scaleX=0, alpha=0)
    line.set(70, ease="outCubic", scaleX=1, alpha=1)
    line.set(85, scaleX=1, alpha=1)
    line.set(108, ease="inCubic", scaleX=0, alpha=0)
    card_art = art(el("rect", w=800, h=600, radius=18, fill="url(#mvCard)"),
                   el("rect", x=14, y=14, w=772, h=572, radius=10, fill="none", stroke="#ffffff",
                      strokeOpacity=0.35, strokeWidth=2),
                   el("rect", x=0, y=0, w=800, h=300, radius=18, fill="#ffffff", fillOpacity=0.06),
                   shadowBlur=18, shadowY=14, shadowAlpha=0.55)
    bg = marvel_backdrop()
    return module(
        203,
        clip("stage", bg[0]),
        clip("beam", bg[1], keys=beam.xml()),
        clip("lines", bg[2]),
        clip("welcomeLine", art(*marvel_ornament(400)), originX=512, originY=400, keys=line.xml()),
        clip("txtWelcome",
             art(el("path", d="M 432 -6 l 80 -14 l 80 14", fill="none", stroke="#f4d68a",
                    strokeOpacity=0.8, strokeWidth=1.5)),
             text("txtField", 0, 0, W - 160, 160, "Welcome", "GeosansLight", 65, "#ffffff"),
             x=80, keys=welcome.xml()),
        clip("referenceBg01", card_art, x=112, y=84, originX=400, originY=300, keys=card.xml()),
        clip("curtain", art(el("rect", w=W, h=H, fill="#05060b")), keys=curtain.xml()),
        defs=MV_DEFS)


def marvel_end():
    cover = Track()
    cover.set(1, alpha=0)
    cover.set(2, alpha=0)
    cover.set(26, ease="outQuad", alpha=1)
    txt = Track()
    txt.set(1, alpha=0, scale=0.85)
    txt.set(26, alpha=0, scale=0.85)
    txt.set(62, ease="outCubic", alpha=1, scale=1)
    line = Track()
    line.set(1, scaleX=0, alpha=0)
    line.set(40, scaleX=0, alpha=0)
    line.set(75, ease="outCubic", scaleX=1, alpha=1)
    bg = marvel_backdrop()
    return module(
        90,
        clip("cover", bg[0], bg[1], bg[2], keys=cover.xml()),
        # The lower ornament leaves room for a title of two lines; the upper
        # one is drawn in the holder's coordinates (x 80) so it stays centred.
        clip("endLine", art(*marvel_ornament(530)), originX=512, originY=530, keys=line.xml()),
        clip("txtEnd", art(*marvel_ornament(230, 300, -80)),
             text("txtField", 0, 260, W - 160, 250, "Thank you", "GeosansLight", 65, "#ffffff"),
             x=80, originX=432, originY=380, keys=txt.xml()),
        defs=MV_DEFS)


# ---------------------------------------------------------------- paperPlane
# A sky over a large canvas; the camera follows a paper plane from sheet to sheet.

PP_SLOTS = [(0, 0), (1250, 420), (2350, -150), (1150, -900)]
PP_SHEET = (791, 500)
PP_INTRO = (-1250, -60)  # top-left of the intro view in the world


def pp_view(slot):
    """World point at the centre of the screen when slot (or 'intro') is shown."""
    if slot == "intro":
        return (PP_INTRO[0] + W / 2, PP_INTRO[1] + H / 2)
    x, y = PP_SLOTS[slot]
    return (x + PP_SHEET[0] / 2, y + PP_SHEET[1] / 2)


def pp_perch(slot):
    """Where the plane rests beside a sheet."""
    if slot == "intro":
        return (PP_INTRO[0] + 790, PP_INTRO[1] + 250)
    x, y = PP_SLOTS[slot]
    return (x + PP_SHEET[0] - 30, y - 42)


PLANE = art(
    el("polygon", points="0,0 -64,-30 -46,0", fill="#ffffff"),
    el("polygon", points="0,0 -46,0 -64,14", fill="#d7dde6"),
    el("polygon", points="0,0 -46,0 -40,7", fill="#aab4c2"),
    el("polyline", points="0,0 -46,0", fill="none", stroke="#8a95a6", strokeWidth=0.8),
    shadowBlur=5, shadowY=6, shadowAlpha=0.25)


def pp_flight(track, trail, f0, f1, a, b, lift, ease="inOutSine", loop=False):
    """Plane flight from a to b over frames f0..f1 along a curve."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    c1 = (a[0] + dx * 0.3, a[1] + dy * 0.3 - lift)
    c2 = (a[0] + dx * 0.7, a[1] + dy * 0.7 - lift * 0.6)
    if loop:
        c1 = (a[0] + dx * 0.9 + 240, a[1] - 300)
        c2 = (a[0] + dx * 0.1 - 240, a[1] - 300)
    for f in range(f0, f1 + 1, 2 if f1 - f0 > 6 else 1):
        t = ease_value(ease, (f - f0) / (f1 - f0))
        x, y = bezier(a, c1, c2, b, t)
        ang = bezier_angle(a, c1, c2, b, max(0.01, min(0.99, t)))
        track.set(f, x=x, y=y, rotation=ang)
    for i in range(1, 40):
        t = i / 40
        x, y = bezier(a, c1, c2, b, t)
        trail.append(el("circle", cx=x, cy=y, r=2.2, fill="#ffffff", fillOpacity=0.75))


def pp_camera(track, f0, f1, a, b, dip=0.82):
    ca, cb = pp_view(a), pp_view(b)
    for f in range(f0, f1 + 1, 2):
        t = (f - f0) / (f1 - f0)
        e = ease_value("inOutCubic", t)
        cx, cy = ca[0] + (cb[0] - ca[0]) * e, ca[1] + (cb[1] - ca[1]) * e
        s = 1 - (1 - dip) * math.sin(math.pi * t)
        track.set(f, x=W / 2 - s * cx, y=H / 2 - s * cy, scale=s)
    track.set(f1, x=W / 2 - cb[0], y=H / 2 - cb[1], scale=1)


def pp_hold_plane(track, f0, f1, at, base=-8):
    for f in range(f0, f1 + 1, 3):
        t = (f - f0) / 24.0
        track.set(f, x=at[0] + 6 * math.sin(t * 2.1), y=at[1] + 5 * math.sin(t * 3.0), rotation=base + 4 * math.sin(t * 2.5))


def pp_sheet(k, world_tracks):
    x, y = PP_SLOTS[k]
    dark = k % 2 == 0  # entries 1 and 3: orange text on navy; 2 and 4: dark text on sky blue
    fill = "url(#ppNavy)" if dark else "url(#ppSky)"
    fold = "#0f2238" if dark else "#3b93c4"
    return art(el("path", d="M 0 0 H 741 L 791 50 V 500 H 0 Z", fill=fill),
               el("path", d="M 741 0 L 791 50 H 753 Q 741 50 741 38 Z", fill=fold),
               el("rect", x=18, y=18, w=705, h=2, fill="#ffffff", fillOpacity=0.18),
               el("rect", x=18, y=480, w=755, h=2, fill="#ffffff", fillOpacity=0.18),
               shadowBlur=14, shadowY=12, shadowAlpha=0.3)


def pp_header():
    random.seed(7)
    cam, plane = Track(), Track()
    trails = []
    # 1: intro (2-117); 2: to slot 1 (117-189); 3: slot 1 (190-255); 4: to 2 (256-301);
    # 5: slot 2 (302-338); 6: to 3 (339-388); 7: slot 3 (389-432); 8: to 4 (433-466);
    # 9: slot 4 (467-521); 10: back to slot 1 (522-594).
    iv = pp_view("intro")
    cam.set(1, x=W / 2 - iv[0], y=H / 2 - iv[1], scale=1)
    trail = []
    start = (PP_INTRO[0] - 140, PP_INTRO[1] + 560)
    pp_flight(plane, trail, 2, 60, start, (PP_INTRO[0] + 520, PP_INTRO[1] + 170), 260)
    pp_flight(plane, trail, 60, 96, (PP_INTRO[0] + 520, PP_INTRO[1] + 170), pp_perch("intro"), -40, ease="outCubic")
    pp_hold_plane(plane, 96, 117, pp_perch("intro"))
    trails.append(trail)
    legs = [("intro", 0, 117, 189), (0, 1, 256, 301), (1, 2, 339, 388), (2, 3, 433, 466), (3, 0, 522, 594)]
    holds = [(190, 255, 0), (302, 338, 1), (389, 432, 2), (467, 521, 3)]
    for a, b, f0, f1 in legs:
        trail = []
        pa = pp_perch(a)
        pp_flight(plane, trail, f0, f1 - 4, pa, pp_perch(b), 180 if b != 0 or a == "intro" else 320)
        pp_hold_plane(plane, f1 - 4, f1, pp_perch(b))
        pp_camera(cam, f0, f1, a, b)
        trails.append(trail)
    for f0, f1, k in holds:
        pp_hold_plane(plane, f0, f1, pp_perch(k))
    # Sheets: unfold at the start of their slot sequence, gone before the camera returns.
    sheets = []
    appear = [190, 302, 389, 467]
    vanish = [(345, 380), (440, 460), (530, 560), (528, 556)]
    for k in range(4):
        t = Track()
        a0 = appear[k]
        t.set(1, alpha=0, scale=0.2, rotation=-6)
        t.set(a0, alpha=0, scale=0.2, rotation=-6)
        t.set(a0 + 20, ease="outBack", alpha=1, scale=1, rotation=0)
        v0, v1 = vanish[k]
        t.set(v0, alpha=1, scale=1, rotation=0)
        t.set(v1, ease="inCubic", alpha=0, scale=0.6, rotation=4)
        x, y = PP_SLOTS[k]
        sheets.append(clip("referenceBg0%d" % (k + 1), pp_sheet(k, None), x=x, y=y,
                           originX=PP_SHEET[0] - 30, originY=0, keys=t.xml()))
    welcome = Track()
    welcome.set(1, alpha=0, x=PP_INTRO[0] + 80, y=PP_INTRO[1] + 330)
    welcome.set(12, alpha=0, x=PP_INTRO[0] + 80, y=PP_INTRO[1] + 330)
    welcome.set(40, ease="outCubic", alpha=1, y=PP_INTRO[1] + 300)
    welcome.set(117, alpha=1)
    welcome.set(150, ease="inQuad", alpha=0)
    trail_clips = []
    for i, tr in enumerate(trails):
        tt = Track()
        tt.set(1, alpha=0.9)
        trail_clips.append(clip("trail%d" % i, art(*tr)))
    clouds = pp_clouds()
    world = clip("world", *clouds[1], *trail_clips, *sheets,
                 clip("txtWelcome",
                      art(el("rect", x=232, y=142, w=400, h=3, radius=1.5, fill="#ff8400")),
                      text("txtField", 0, 0, 864, 140, "Welcome", "Walkway SemiBold", 56, "#243447")),
                      # the holder moves in the world; keys below
                 clip("plane", clip("planeArt", PLANE, scale=1.7), keys=plane.xml()),
                 keys=cam.xml())
    # txtWelcome keys: patch into the holder (written after its children)
    world = world.replace('<clip name="txtWelcome">',
                          '<clip name="txtWelcome">' + "".join(welcome.xml()), 1)
    return module(
        594,
        clip("sky", art(el("rect", w=W, h=H, fill="url(#ppSkyBg)"),
                        el("circle", cx=860, cy=130, r=70, fill="#fff4c2", fillOpacity=0.8))),
        clip("farClouds", *clouds[0], keys=pp_parallax(cam)),
        world,
        defs=PP_DEFS)


PP_DEFS = [
    linear("ppSkyBg", 0, 0, 0, 768, [(0, "#8fd3f4", 1), (0.6, "#d9f1fb", 1), (1, "#fff6e5", 1)]),
    linear("ppNavy", 0, 0, 791, 500, [(0, "#23406a", 1), (1, "#16294a", 1)]),
    linear("ppSky", 0, 0, 791, 500, [(0, "#7fcdf0", 1), (1, "#4aa9dc", 1)]),
]


def pp_cloud(cx, cy, s, opacity):
    parts = [(0, 0, 60, 34), (-50, 10, 42, 26), (52, 8, 46, 28), (10, -22, 44, 32), (-20, 18, 70, 22)]
    return [el("ellipse", cx=cx + dx * s, cy=cy + dy * s, rx=rx * s, ry=ry * s, fill="#ffffff",
               fillOpacity=opacity) for dx, dy, rx, ry in parts]


def pp_clouds():
    random.seed(11)
    far = []
    for i in range(7):
        far.append(art(*pp_cloud(random.uniform(-300, 1500), random.uniform(60, 700), random.uniform(0.8, 1.4), 0.55)))
    near = []
    for i in range(16):
        near.append(art(*pp_cloud(random.uniform(-1400, 3300), random.uniform(-1100, 1100), random.uniform(1.2, 2.2), 0.85),
                        shadowBlur=10, shadowY=8, shadowAlpha=0.08))
    return far, [clip("nearClouds", *near)]


def pp_parallax(cam):
    out = []
    for f in sorted(cam.keys):
        k = cam.keys[f]
        if "x" in k:
            out.append(key(f, x=k["x"] * 0.25, y=k["y"] * 0.25))
    return out


def pp_end():
    cover = Track()
    cover.set(1, alpha=0)
    cover.set(2, alpha=0)
    cover.set(22, ease="outQuad", alpha=1)
    plane, trail = Track(), []
    pp_flight(plane, trail, 20, 80, (-120, 600), (700, 230), 300)
    pp_flight(plane, trail, 80, 110, (700, 230), (1180, 120), -60, ease="inCubic")
    txt = Track()
    txt.set(1, alpha=0, y=320)
    txt.set(30, alpha=0, y=320)
    txt.set(70, ease="outCubic", alpha=1, y=290)
    trail_t = Track()
    trail_t.set(1, alpha=0)
    trail_t.set(25, alpha=0)
    trail_t.set(60, alpha=0.9)
    clouds = pp_clouds()
    return module(
        117,
        clip("cover", art(el("rect", w=W, h=H, fill="url(#ppSkyBg)"),
                          el("circle", cx=860, cy=130, r=70, fill="#fff4c2", fillOpacity=0.8)),
             *clouds[0], keys=cover.xml()),
        clip("trail", art(*trail), keys=trail_t.xml()),
        clip("txtEnd", art(el("rect", x=332, y=142, w=200, h=3, radius=1.5, fill="#ff8400")),
             text("txtField", 0, 0, 864, 140, "Thank you", "Walkway SemiBold", 60, "#243447"),
             x=80, keys=txt.xml()),
        clip("plane", clip("planeArt", PLANE, scale=1.7), keys=plane.xml()),
        defs=PP_DEFS)


# ---------------------------------------------------------------- postitNote
# A cork board; sticky notes are stuck on it one by one while the camera moves.

PN_SLOTS = [(0, 0, -3), (760, 120, 2.5), (1500, -60, -2), (1000, 660, 3), (180, 640, -1.5)]
PN_NOTE = (600, 450)
PN_COLORS = [("#fff27a", "#f2d94e"), ("#ffc2d4", "#f29bb5"), ("#c6f0a0", "#9fd970"),
             ("#bfe3ff", "#8cc8f5"), ("#ffd59a", "#f5b560")]
PN_WELCOME = (-760, 120)


def pn_view(slot):
    if slot == "intro":
        return (PN_WELCOME[0] + 320, PN_WELCOME[1] + 220)
    x, y, _ = PN_SLOTS[slot]
    return (x + PN_NOTE[0] / 2, y + PN_NOTE[1] / 2)


def pn_note_art(k, w=600, h=450):
    light, dark = PN_COLORS[k % len(PN_COLORS)]
    grad = "pnNote%d" % (k % len(PN_COLORS))
    return art(el("path", d="M 0 0 H %d V %d Q %d %d %d %d H 0 Z" % (w, h - 26, w - 8, h - 4, w - 46, h),
                  fill="url(#%s)" % grad),
               el("path", d="M %d %d Q %d %d %d %d L %d %d Z" % (w, h - 26, w - 8, h - 4, w - 46, h, w - 30, h - 28),
                  fill=dark, fillOpacity=0.9),
               el("rect", x=w / 2 - 70, y=-16, w=140, h=34, fill="#ffffff", fillOpacity=0.55,
                  transform="rotate(-3 %d 0)" % (w / 2)),
               shadowBlur=12, shadowX=4, shadowY=10, shadowAlpha=0.35)


def pn_camera(track, f0, f1, a, b, dip=0.62):
    ca, cb = pn_view(a), pn_view(b)
    for f in range(f0, f1 + 1, 2):
        t = (f - f0) / (f1 - f0)
        e = ease_value("inOutCubic", t)
        cx, cy = ca[0] + (cb[0] - ca[0]) * e, ca[1] + (cb[1] - ca[1]) * e
        s = 1 - (1 - dip) * math.sin(math.pi * t)
        track.set(f, x=W / 2 - s * cx, y=H / 2 - s * cy, scale=s)
    track.set(f1, x=W / 2 - cb[0], y=H / 2 - cb[1], scale=1)


def pn_decor():
    random.seed(5)
    items = []
    for i in range(34):
        x, y = random.uniform(-1100, 2400), random.uniform(-600, 1400)
        c = random.choice(["#e74c3c", "#3498db", "#2ecc71", "#f1c40f", "#9b59b6"])
        items.append(art(el("circle", cx=x, cy=y, r=9, fill=c),
                         el("circle", cx=x - 3, cy=y - 3, r=3, fill="#ffffff", fillOpacity=0.6),
                         shadowBlur=3, shadowX=3, shadowY=4, shadowAlpha=0.4))
    for i in range(14):
        x, y = random.uniform(-1100, 2400), random.uniform(-600, 1400)
        light, _ = random.choice(PN_COLORS)
        r = random.uniform(-12, 12)
        items.append(art(el("rect", x=x, y=y, w=120, h=110, fill=light, fillOpacity=0.85,
                            transform="rotate(%.1f %.1f %.1f)" % (r, x + 60, y + 55)),
                         shadowBlur=5, shadowY=4, shadowAlpha=0.25))
    return items


PN_DEFS = [
    radial("pnCork", 512, 384, 700, [(0, "#d2a772", 1), (0.7, "#b8895a", 1), (1, "#8e6439", 1)]),
] + [linear("pnNote%d" % i, 0, 0, 0, 450, [(0, c[0], 1), (1, c[1], 1)]) for i, c in enumerate(PN_COLORS)]


def pn_cork():
    random.seed(3)
    dots = []
    for i in range(900):
        x, y = random.uniform(0, W), random.uniform(0, H)
        dark = random.random() < 0.6
        dots.append(el("circle", cx=x, cy=y, r=random.uniform(0.8, 2.6),
                       fill="#5a3b1c" if dark else "#f3d3a3", fillOpacity=random.uniform(0.12, 0.3)))
    return art(el("rect", w=W, h=H, fill="url(#pnCork)"), *dots)


def pn_header():
    # 1: intro (2-50); 2: to slot 1 (96-140); 3: slot 1 (141-197); 4: to 2 (198-254); 5: slot 2 (255-297);
    # 6: to 3 (298-358); 7: slot 3 (359-403); 8: to 4 (404-456); 9: slot 4 (457-504);
    # 10: to 5 (505-567); 11: slot 5 (568-619); 12: back to slot 1 (620-686).
    cam = Track()
    iv = pn_view("intro")
    cam.set(1, x=W / 2 - iv[0] * 1.1, y=H / 2 - iv[1] * 1.1, scale=1.1)
    cam.set(40, ease="outCubic", x=W / 2 - iv[0], y=H / 2 - iv[1], scale=1)
    legs = [("intro", 0, 96, 140), (0, 1, 198, 254), (1, 2, 298, 358), (2, 3, 404, 456), (3, 4, 505, 567),
            (4, 0, 620, 686)]
    for a, b, f0, f1 in legs:
        pn_camera(cam, f0, f1, a, b, dip=0.55 if (a, b) == (4, 0) else 0.72)
    appear = [141, 255, 359, 457, 568]
    notes = []
    for k in range(5):
        x, y, r = PN_SLOTS[k]
        t = Track()
        a0 = appear[k]
        t.set(1, alpha=0, scale=1.25, rotation=r + 6)
        t.set(a0, alpha=0, scale=1.25, rotation=r + 6)
        t.set(a0 + 5, ease="outQuad", alpha=1)
        t.set(a0 + 16, ease="outBack", scale=1, rotation=r)
        # peel off when the board is cleared for the next round
        p0 = 622 + k * 6
        t.set(p0, alpha=1, scale=1, rotation=r, y=y)
        t.set(p0 + 22, ease="inCubic", alpha=0, scale=0.9, rotation=r - 14, y=y + 260)
        notes.append(clip("referenceBg0%d" % (k + 1), pn_note_art(k), x=x, y=y,
                          originX=PN_NOTE[0] / 2, originY=0, keys=t.xml()))
    welcome = Track()
    welcome.set(1, alpha=0, scale=1.3, rotation=2)
    welcome.set(4, alpha=0, scale=1.3, rotation=2)
    welcome.set(10, ease="outQuad", alpha=1)
    welcome.set(24, ease="outBack", scale=1, rotation=-2)
    wx, wy = PN_WELCOME
    return module(
        686,
        clip("cork", pn_cork()),
        clip("board", clip("decor", *pn_decor()), *notes,
             clip("txtWelcome", pn_note_art(0, 640, 440),
                  text("txtField", 30, 130, 580, 200, "Welcome", "Futura Bk BT", 54, "#1e1c1c"),
                  x=wx, y=wy, originX=320, originY=0, keys=welcome.xml()),
             keys=cam.xml()),
        clip("vignette", art(el("rect", w=W, h=H, fill="url(#pnVignette)"))),
        defs=PN_DEFS + [radial("pnVignette", 512, 384, 700, [(0, "#000000", 0), (0.75, "#000000", 0.05), (1, "#000000", 0.35)])])


def pn_end():
    cover = Track()
    cover.set(1, alpha=0)
    cover.set(2, alpha=0)
    cover.set(16, ease="outQuad", alpha=1)
    note = Track()
    note.set(1, alpha=0, scale=1.3, rotation=5)
    note.set(10, alpha=0, scale=1.3, rotation=5)
    note.set(15, ease="outQuad", alpha=1)
    note.set(28, ease="outBack", scale=1, rotation=-2)
    small = []
    for i, (x, y, r, c) in enumerate([(70, 80, -8, 1), (800, 520, 7, 2), (820, 70, 5, 3), (90, 540, -4, 4)]):
        t = Track()
        f = 30 + i * 8
        t.set(1, alpha=0, scale=1.4)
        t.set(f, alpha=0, scale=1.4)
        t.set(f + 10, ease="outBack", alpha=1, scale=1)
        small.append(clip("note%d" % i, pn_note_art(c, 150, 140), x=x, y=y, rotation=r,
                          originX=75, originY=0, keys=t.xml()))
    return module(
        85,
        clip("cover", pn_cork(), keys=cover.xml()),
        *small,
        clip("txtEnd", pn_note_art(0, 640, 440),
             text("txtField", 30, 130, 580, 200, "Thank you", "Futura Bk BT", 60, "#1e1c1c"),
             x=192, y=150, originX=320, originY=0, keys=note.xml()),
        defs=PN_DEFS)


# ---------------------------------------------------------------- test themes
# Small modules with every holder each kind of theme needs, frames from 1 to 40
# per header sequence, plain boxes for art.

def box(w, h, color):
    return art(el("rect", w=w, h=h, fill=color))


def text_holder(name, w=600, h=120):
    return clip(name, box(w, h, "#334455"), text("txtField", 10, 10, w - 20, h - 20, "", "DejaVu Sans", 30, "#ffffff"))


def test_theme(folder, n, kind, triples_per_seq=10, has_effect=None):
    seqs = 2 * n + 2
    triples = ";".join("%d,%d,%d" % (1 + i * triples_per_seq + 1, 1 + i * triples_per_seq + 3,
                                      1 + (i + 1) * triples_per_seq) for i in range(seqs))
    frames = 1 + seqs * triples_per_seq
    entries = max(n, 4 if kind.startswith("multi") else n)
    style = theme_xml("Jura", 30, [(400, 300, "0x112233", "0xaa0000")] * entries, 0.3, 2, "0x000000",
                      triples, "2,5,20", has_effect)
    write(os.path.join(folder, "theme.xml"), style)
    kids = [text_holder("txtWelcome")]
    slots = 4 if kind.startswith("multi") else n
    if kind == "holderSet":
        kids.append(clip("referenceBgSet", box(10, 10, "#000000"), clip("referenceBg", box(400, 300, "#ffffff"))))
    else:
        kids += [clip("referenceBg0%d" % k, box(400, 300, "#ffffff"), x=20 * k, y=20 * k) for k in range(1, slots + 1)]
    if kind in ("SequencePause", "ContentSetForTitle"):
        kids += [text_holder("txtSlide0%d" % k) for k in range(1, n + 1)]
    if kind == "ContentSetForTitle":
        kids += [text_holder("txtSet%d" % k, 300, 60) for k in range(1, n + 1)]
    mask = []
    if kind == "multiReftenceBGMaskStop":
        mask = [clip("txtEndMask", clip("bar", box(100, 10, "#ff0000"), keys=[key(1, scaleX=0), key(10, scaleX=1)]),
                     frames=10, loop=False, autoplay=False),
                clip("slideMask", clip("wipe", box(1024, 768, "#00ff00"), keys=[key(1, x=-1024), key(frames, x=0)]),
                     frames=frames, loop=False, autoplay=False)]
    write(os.path.join(folder, "header.zam"), module(frames, *kids, *mask))
    end_mask = []
    if kind == "multiReftenceBGMaskStop":
        end_mask = [clip("txtEndMask", clip("bar", box(100, 10, "#ff0000")), frames=10, loop=False, autoplay=False),
                    clip("slideMask", clip("wipe", box(1024, 768, "#00ff00")), frames=20, loop=False, autoplay=False)]
    write(os.path.join(folder, "end.zam"), module(20, text_holder("txtEnd"), *end_mask))
    if has_effect:
        write(os.path.join(folder, "textEffect.xml"),
              '<?xml version="1.0" encoding="UTF-8"?>\n<textEffects>\n'
              '  <top><effect type="fadeIn" duration="0.8"/></top>\n'
              '  <content><effect type="typewriter"/></content>\n'
              '  <content><effect type="slideWords" fromX="60" stagger="0.08"/></content>\n'
              '  <points><effect type="custom" unit="line" fromY="24" duration="0.5" stagger="0.1"/></points>\n'
              '</textEffects>\n')
    return frames


def server_preview():
    """The preview the loopback server offers for a catalogue theme: a slide
    over a soft backdrop, seen from its first frame, drifting as it plays."""
    frames = 96
    card, dot, title = Track(), Track(), Track()
    card.set(1, rotation=-4, scale=0.94)
    card.set(48, ease="inOutSine", rotation=4, scale=1)
    card.set(96, ease="inOutSine", rotation=-4, scale=0.94)
    dot.set(1, x=-120, alpha=0.9)
    dot.set(96, ease="inOutSine", x=W - 120, alpha=0.9)
    title.set(1, alpha=1, y=300)
    title.set(48, ease="outCubic", alpha=0.55, y=280)
    title.set(96, ease="inCubic", alpha=1, y=300)
    defs = [linear("pvSky", 0, 0, 0, H, [(0, "#2a4d7a", 1), (1, "#d8e6f3", 1)])]
    return module(
        frames,
        clip("backdrop", art(el("rect", w=W, h=H, fill="url(#pvSky)"))),
        clip("dot", art(el("circle", cx=120, cy=140, r=70, fill="#ffd36b")), keys=dot.xml()),
        clip("card", art(el("rect", x=192, y=184, w=640, h=400, radius=16, fill="#ffffff"),
                         el("rect", x=232, y=420, w=560, h=18, radius=9, fill="#c9d6e4"),
                         el("rect", x=232, y=460, w=420, h=18, radius=9, fill="#c9d6e4")),
             originX=512, originY=384, keys=card.xml()),
        clip("title", text("txtField", 192, 0, 640, 100, "Preview", "DejaVu Sans", 64, "#2a4d7a"),
             keys=title.xml()),
        defs=defs)


TEST_THEMES = [
    # module, type, subType, slots, kind of holders
    ("testPause", "SequencePause", "", 3, "SequencePause"),
    ("testMultiRef", "Moduler", "multiReftenceBG", 2, "multiReftenceBG"),
    ("testMultiRefMask", "Moduler", "multiReftenceBGMaskStop", 2, "multiReftenceBGMaskStop"),
    ("testContentSet", "Moduler", "ContentSet", 3, "ContentSet"),
    ("testTitleSet", "SequencePause", "ContentSetForTitle", 5, "ContentSetForTitle"),
    ("testHolderSet", "Moduler", "", 2, "holderSet"),
    ("testTextEffect", "Moduler", "", 1, "plain"),
]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    res = os.path.join(root, "projectResources")
    write(os.path.join(res, "ThemeList.xml"), theme_list())
    t = os.path.join(res, "template")
    write(os.path.join(t, "marvel", "theme.xml"),
          theme_xml("GeosansLight", 65, [(800, 600, "0xFFFFFF", "0x0d1701")], 0.2, 3, "0x000000",
                    "2,70,84;85,86,144;145,146,177;178,179,203", "2,70,90"))
    write(os.path.join(t, "marvel", "header.zam"), marvel_header())
    write(os.path.join(t, "marvel", "end.zam"), marvel_end())
    pp = [(791, 500, "0xff8400", "0xffffff"), (791, 500, "0x222121", "0xffffff")] * 2
    write(os.path.join(t, "paperPlane", "theme.xml"),
          theme_xml("Walkway SemiBold", 45, pp, 0.4, 2, "#000000",
                    "2,2,117;117,118,189;190,212,255;256,256,301;302,325,338;339,339,388;389,409,432;"
                    "433,433,466;467,498,521;522,522,594", "2,2,117"))
    write(os.path.join(t, "paperPlane", "header.zam"), pp_header())
    write(os.path.join(t, "paperPlane", "end.zam"), pp_end())
    write(os.path.join(t, "postitNote", "theme.xml"),
          theme_xml("Futura Bk BT", 40, [(600, 450, "0x1e1c1c", "0xe03418")] * 5, 0.4, 1, "#000000",
                    "2,2,50;96,97,140;141,142,197;198,199,254;255,256,297;298,299,358;359,360,403;"
                    "404,405,456;457,458,504;505,506,567;568,569,619;620,621,686", "2,10,85"))
    write(os.path.join(t, "postitNote", "header.zam"), pn_header())
    write(os.path.join(t, "postitNote", "end.zam"), pn_end())
    data = os.path.join(root, "tests", "themes", "data")
    rows = []
    for mod, type_, sub, n, kind in TEST_THEMES:
        test_theme(os.path.join(data, "template", mod), n, kind,
                   has_effect="true" if mod == "testTextEffect" else None)
        rows.append('    <theme name="%s" description="test" module="%s" id="t-%s" type="%s"%s '
                    'slideCount="%d" loopStart="3" loopEnd="%d" end="%d" purchased="true" bundle="false"/>'
                    % (mod, mod, mod, type_, ' subType="%s"' % sub if sub else "", n, 2 * n + 2, 2 * n + 3))
    write(os.path.join(data, "preview.zam"), server_preview())
    write(os.path.join(data, "ThemeList.xml"),
          '<?xml version="1.0" encoding="UTF-8"?>\n<themes>\n  <c1 name="My Themes">\n' +
          "\n".join(rows) + "\n  </c1>\n</themes>\n")


if __name__ == "__main__":
    main()
