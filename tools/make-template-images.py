#!/usr/bin/env python3
"""Draws the pictures of the style templates (data/Modelli/.../images) and the sample photos
that the template previews are made with (tools/preview-sample).

Every picture is drawn with ImageMagick's `convert` from shapes and seeded noise, so running
this again gives the same pictures. Usage: tools/make-template-images.py [MODEL...], where
MODEL is a model folder name (Diario, Mare, ...) or "campioni" for the sample photos; without
arguments everything is drawn.
"""

import math
import random
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
MODELLI = ROOT / "data" / "Modelli"
SAMPLES = ROOT / "tools" / "preview-sample"

# No time stamps or other metadata: the same drawing gives the same bytes.
QUIET = ["-strip", "-define", "png:exclude-chunks=date,time", "+set", "date:create",
         "+set", "date:modify"]


def convert(args, out):
    out = Path(out)
    out.parent.mkdir(parents=True, exist_ok=True)
    extra = ["-quality", "86"] if out.suffix == ".jpg" else []
    subprocess.run(["convert", *map(str, args), *QUIET, *extra, str(out)], check=True)


def draw(out, size, background, mvg, post=()):
    """A picture of `size` ("WxH") on `background` (an ImageMagick image source such as
    "xc:none" or "gradient:#fff-#000") with the MVG primitives drawn on it."""
    convert(["-size", size, background, "-draw", mvg, *post], out)


def texture(out, size, color, seed, amount, blur):
    """A tileable, quiet texture: seeded noise laid softly over a flat colour."""
    lo, hi = 50 - amount, 50 + amount
    convert(["-size", size, f"xc:{color}",
             "(", "-size", size, "xc:gray50", "-seed", seed, "-attenuate", "1",
             "+noise", "Gaussian", "-virtual-pixel", "tile", "-blur", f"0x{blur}",
             "-colorspace", "gray", "-auto-level", "+level", f"{lo}%,{hi}%", ")",
             "-compose", "softlight", "-composite"], out)


def polygon(points):
    return "polygon " + " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


def star(cx, cy, outer, inner, tips, turn=-90.0):
    pts = []
    for i in range(tips * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180.0 / tips)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def heart(cx, cy, s):
    """A heart of width about 2*s centred on cx, with its point at cy + s."""
    return (f"path 'M {cx:.1f},{cy + s:.1f} "
            f"C {cx - 1.3 * s:.1f},{cy + 0.1 * s:.1f} {cx - 1.0 * s:.1f},{cy - 1.0 * s:.1f} "
            f"{cx:.1f},{cy - 0.45 * s:.1f} "
            f"C {cx + 1.0 * s:.1f},{cy - 1.0 * s:.1f} {cx + 1.3 * s:.1f},{cy + 0.1 * s:.1f} "
            f"{cx:.1f},{cy + s:.1f} Z'")


def wave(width, y, amp, length, phase=0.0, bottom=None, step=4):
    """A sine line across the width; closed down to `bottom` as a filled band when given."""
    pts = [(x, y + amp * math.sin(2 * math.pi * x / length + phase))
           for x in range(0, width + step, step)]
    if bottom is None:
        return "polyline " + " ".join(f"{x:.1f},{yy:.1f}" for x, yy in pts)
    return polygon(pts + [(width, bottom), (0, bottom)])


# ---------------------------------------------------------------------------------------------
# Sample photos for the previews


def campioni():
    # Hills at sunset.
    hills = "\n".join([
        "fill '#fff3cf' circle 470,150 470,196",
        "fill '#fffaf0' ellipse 150,92 62,15 0,360 ellipse 205,82 46,17 0,360",
        "fill '#93b3ad' " + polygon([(0, 262), (90, 200), (170, 242), (262, 168), (352, 232),
                                     (432, 192), (522, 244), (640, 198), (640, 420), (0, 420)]),
        "fill '#62925c' " + polygon([(0, 302), (160, 268), (320, 302), (480, 284), (640, 270),
                                     (640, 420), (0, 420)]),
        "fill '#3f6f3c' " + polygon([(0, 362), (120, 330), (260, 352), (400, 320), (640, 346),
                                     (640, 420), (0, 420)]),
        "fill '#2f4f2a' " + polygon([(540, 332), (555, 280), (570, 332)]) + " "
        + polygon([(565, 338), (582, 268), (600, 338)]) + " "
        + polygon([(80, 368), (92, 320), (104, 368)]),
    ])
    draw(SAMPLES / "colline.jpg", "640x420", "gradient:#78b4e4-#fde1ae", hills,
         post=["-blur", "0x0.6"])

    # Sea at sunset: the sun half under the horizon, its light on the water, a strip of beach.
    water = "\n".join([
        "fill 'rgba(255,226,170,0.75)' rectangle 284,250 356,254 rectangle 294,264 346,267 "
        "rectangle 304,280 336,282 rectangle 298,298 342,300",
        "fill 'rgba(255,255,255,0.16)' ellipse 120,312 52,2 0,360 ellipse 520,342 72,2 0,360 "
        "ellipse 200,372 82,3 0,360",
        "fill '#e8d3a0' " + polygon([(0, 420), (0, 386), (200, 398), (420, 376), (640, 392),
                                     (640, 420)]),
    ])
    convert(["-size", "640x240", "gradient:#35679e-#f6c28b",
             "-fill", "#fff0c0", "-draw", "circle 320,240 320,283",
             "(", "-size", "640x180", "gradient:#2a7f9e-#0b3c5d", ")", "-append",
             "-draw", water, "-blur", "0x0.5"], SAMPLES / "tramonto.jpg")

    # A meadow of flowers.
    rnd = random.Random(7)
    parts = []
    colours = ["#f28ca8", "#f6d04d", "#ffffff", "#e86a5c", "#b28be0"]
    for i, x in enumerate(range(50, 640, 78)):
        y = rnd.randint(170, 330)
        c = colours[i % len(colours)]
        parts.append(f"fill '#3f7d3a' rectangle {x - 2},{y} {x + 2},420")
        parts.append(f"fill '#4f8f45' ellipse {x + 14},{y + 60} 14,5 0,360")
        for a in range(0, 360, 60):
            px = x + 21 * math.cos(math.radians(a + i * 10))
            py = y + 21 * math.sin(math.radians(a + i * 10))
            parts.append(f"fill '{c}' circle {px:.1f},{py:.1f} {px + 15:.1f},{py:.1f}")
        parts.append(f"fill '#f3a712' circle {x},{y} {x + 11},{y}")
    draw(SAMPLES / "fiori.jpg", "640x420", "gradient:#c3e6c2-#5d9b57", "\n".join(parts),
         post=["-blur", "0x0.6"])

    # A town at dusk.
    rnd = random.Random(3)
    parts = ["fill '#fdf1c7' circle 500,110 500,132"]
    blocks = [(18, 236, 78), (86, 192, 140), (148, 252, 208), (216, 160, 262), (270, 214, 342),
              (350, 244, 402), (410, 182, 472), (480, 262, 540), (548, 204, 618)]
    parts.append("fill '#353a5f'")
    for x0, top, x1 in blocks:
        parts.append(f"rectangle {x0},{top} {x1},420")
    parts.append(polygon([(216, 160), (239, 104), (262, 160)]))
    parts.append("fill '#ffd98a'")
    for x0, top, x1 in blocks:
        for wy in range(top + 14, 372, 26):
            for wx in range(x0 + 8, x1 - 10, 18):
                if rnd.random() < 0.45:
                    parts.append(f"rectangle {wx},{wy} {wx + 8},{wy + 12}")
    parts.append("fill '#1e2240' rectangle 0,380 640,420")
    draw(SAMPLES / "citta.jpg", "640x420", "gradient:#24305e-#f49d6e", "\n".join(parts))


# ---------------------------------------------------------------------------------------------
# Personale


def diario():
    d = MODELLI / "Personale" / "Diario" / "images"
    texture(d / "tv_carta.jpg", "300x300", "#f6efdd", 11, 8, 0.8)
    texture(d / "tv_copertina.jpg", "300x300", "#5a3a22", 5, 20, 1.2)
    # One ring of the spiral binding: a punched hole and the wire loop over the edge.
    draw(d / "tv_spirale.png", "30x36", "xc:none", "\n".join([
        "fill '#2a1a0e' circle 21,18 21,23",
        "stroke '#8c8c8c' stroke-width 3 fill none path 'M 21,18 C 12,6 2,8 0,14'",
        "stroke '#d9d9d9' stroke-width 1 fill none path 'M 21,17 C 12,5 3,7 0,13'",
    ]))
    ink = "#2b3a55"
    draw(d / "tv_fregio.png", "320x24", "xc:none", "\n".join([
        f"stroke '{ink}' stroke-width 1.2 fill none",
        "path 'M 20,12 C 60,12 90,4 140,12'",
        "path 'M 180,12 C 230,20 260,12 300,12'",
        "stroke none fill '#9c3d2e' " + star(160, 12, 7, 3, 4, 0),
        f"fill '{ink}' circle 146,12 148,12 circle 174,12 176,12",
    ]))
    draw(d / "tv_punto.gif", "14x14", "xc:none", "fill '#e8c77a' " + star(7, 7, 6.5, 2.4, 4, 0))
    # A silk bookmark hanging from the top of the sheet.
    draw(d / "tv_nastro.png", "34x130", "xc:none", "\n".join([
        "fill '#a4312b' " + polygon([(0, 0), (34, 0), (34, 130), (17, 112), (0, 130)]),
        "fill 'rgba(255,255,255,0.18)' rectangle 4,0 8,124",
        "fill 'rgba(0,0,0,0.18)' rectangle 27,0 34,124",
    ]))


def famiglia():
    d = MODELLI / "Personale" / "Famiglia" / "images"
    rnd = random.Random(21)
    bokeh = []
    for _ in range(34):
        x, y, r = rnd.randint(0, 1400), rnd.randint(0, 140), rnd.randint(6, 34)
        a = rnd.uniform(0.06, 0.18)
        bokeh.append(f"fill 'rgba(255,255,255,{a:.2f})' circle {x},{y} {x + r},{y}")
    draw(d / "tv_testata.jpg", "1400x140", "gradient:#f9b074-#f08a74", "\n".join(bokeh))
    # Scallops that hang from the header into the page.
    draw(d / "tv_bordo.png", "36x14", "xc:none",
         "fill '#f08a74' rectangle 0,0 36,2 circle 18,0 18,13")
    draw(d / "tv_casa.png", "64x64", "xc:none", "\n".join([
        "fill 'rgba(120,40,20,0.25)' " + polygon([(6, 32), (34, 8), (62, 32), (58, 36), (34, 16),
                                                  (10, 36)]),
        "fill white " + polygon([(4, 30), (32, 6), (60, 30), (56, 34), (32, 14), (8, 34)]),
        "fill white rectangle 14,30 50,58",
        "fill white rectangle 44,10 50,24",
        "fill '#f08a74' rectangle 28,40 38,58",
        "fill '#f08a74' " + heart(32, 28, 5),
    ]))
    draw(d / "tv_pois.png", "44x44", "xc:#fff8f1", "\n".join([
        "fill '#fde6d6' circle 22,22 22,27",
        "fill '#fde6d6' circle 0,0 0,5 circle 44,0 44,5 circle 0,44 0,49 circle 44,44 44,49",
    ]))


def viaggi():
    d = MODELLI / "Personale" / "Viaggi" / "images"
    # Old map paper with a faint grid of meridians and parallels.
    texture(d / "tv_pergamena.jpg", "400x400", "#efe2c4", 17, 10, 1.0)
    grid = ["stroke 'rgba(120,90,50,0.13)' stroke-width 1 fill none"]
    for k in range(0, 400, 80):
        grid.append(f"line {k},0 {k},400 line 0,{k} 400,{k}")
    convert([d / "tv_pergamena.jpg", "-draw", "\n".join(grid)], d / "tv_mappa.jpg")
    (d / "tv_pergamena.jpg").unlink()
    texture(d / "tv_tela.jpg", "300x300", "#1e4d5c", 9, 14, 0.9)
    # Compass rose.
    gold, cream = "#e2c27d", "#f3e9d2"
    parts = [
        f"fill none stroke '{gold}' stroke-width 2 circle 70,70 70,16",
        f"stroke '{gold}' stroke-width 1 circle 70,70 70,22",
        "stroke none",
        f"fill '{cream}' " + star(70, 70, 46, 9, 4, -90),
        f"fill '{gold}' " + star(70, 70, 34, 7, 4, -45),
        f"fill '{gold}' circle 70,70 70,64",
        f"fill '{cream}' " + polygon([(70, 2), (77, 16), (63, 16)]),
    ]
    for a in range(0, 360, 15):
        r0 = 50 if a % 45 else 46
        x0, y0 = 70 + r0 * math.cos(math.radians(a)), 70 + r0 * math.sin(math.radians(a))
        x1, y1 = 70 + 54 * math.cos(math.radians(a)), 70 + 54 * math.sin(math.radians(a))
        parts.append(f"stroke '{gold}' stroke-width 1 line {x0:.1f},{y0:.1f} {x1:.1f},{y1:.1f}")
    draw(d / "tv_bussola.png", "140x140", "xc:none", "\n".join(parts))
    # A postmark, tilted, in faded red ink.
    ink = "rgba(150,50,40,0.75)"
    draw(d / "tv_timbro.png", "150x150", "xc:none", "\n".join([
        f"fill none stroke '{ink}' stroke-width 3 circle 75,75 75,8",
        "stroke-width 1.5 circle 75,75 75,16",
        f"stroke none fill '{ink}' " + star(75, 38, 7, 3, 5) + " " + star(75, 112, 7, 3, 5),
        f"stroke '{ink}' stroke-width 2 line 30,60 120,60 line 30,90 120,90",
        f"stroke none fill '{ink}' font DejaVu-Sans-Bold font-size 17 "
        "text-anchor middle text 75,82 'IN VIAGGIO'",
    ]), post=["-background", "none", "-rotate", "-14", "-gravity", "center",
              "-extent", "160x160"])
    # Dashed route with an aeroplane, under the page title.
    plane = polygon([(27 - x, y) for x, y in [
        (0, -2), (10, -2), (16, -9), (19, -9), (15, -2), (22, -2), (25, -6), (27, -6), (26, 0),
        (27, 6), (25, 6), (22, 2), (15, 2), (19, 9), (16, 9), (10, 2), (0, 2)]])
    draw(d / "tv_rotta.png", "360x40", "xc:none", "\n".join([
        "fill none stroke '#1e4d5c' stroke-width 2 stroke-dasharray 7,6 "
        "path 'M 4,30 C 90,4 200,40 318,16'",
        "stroke none fill '#c4573a' circle 4,30 4,35",
        f"fill '#1e4d5c' translate 334,13 rotate -12 {plane}",
    ]))


# ---------------------------------------------------------------------------------------------
# Lavoro


def professionista():
    d = MODELLI / "Lavoro" / "Professionista" / "images"
    # Fine diagonal hatching for the dark menu.
    draw(d / "tv_trama.png", "12x12", "xc:#16324f",
         "stroke 'rgba(255,255,255,0.045)' stroke-width 1 line 0,12 12,0 line -1,1 1,-1 line 11,13 13,11")
    parts = []
    rnd = random.Random(4)
    for k in range(9):
        x = 700 + k * 90
        a = rnd.uniform(0.04, 0.1)
        parts.append(f"fill 'rgba(255,255,255,{a:.2f})' " + polygon([(x, 0), (x + 160, 0),
                                                                       (x + 40, 150), (x - 120, 150)]))
    parts.append("fill '#4fa3e0' rectangle 0,146 1400,150")
    # The header band: a left-to-right gradient with light diagonal panes on its right side.
    convert(["-size", "150x1400", "gradient:#16324f-#2a6496", "-rotate", "-90",
             "-draw", "\n".join(parts)], d / "tv_banda.jpg")
    draw(d / "tv_logo.png", "64x64", "xc:none", "\n".join([
        "fill '#4fa3e0' rectangle 4,4 36,36",
        "fill 'rgba(255,255,255,0.85)' rectangle 28,28 60,60",
        "fill 'rgba(79,163,224,0.55)' rectangle 28,28 36,36",
    ]))
    draw(d / "tv_freccia.gif", "10x10", "xc:none",
         "fill '#4fa3e0' " + polygon([(2, 0), (5, 0), (10, 5), (5, 10), (2, 10), (7, 5)]))


def negozio():
    d = MODELLI / "Lavoro" / "Negozio" / "images"
    red, white = "#c8102e", "#ffffff"
    # One red and one white stripe of the awning, each with a scalloped edge.
    draw(d / "tv_tenda.png", "80x78", "xc:none", "\n".join([
        "fill 'rgba(60,20,10,0.16)' circle 20,57 20,77 circle 60,57 60,77 rectangle 0,0 80,57",
        f"fill '{red}' rectangle 0,0 39,54 circle 20,54 20,74",
        f"fill '{white}' rectangle 40,0 79,54 circle 60,54 60,74",
        "fill 'rgba(0,0,0,0.10)' rectangle 0,0 80,8",
        "fill 'rgba(0,0,0,0.08)' rectangle 0,46 80,54",
    ]))
    texture(d / "tv_carta.jpg", "300x300", "#efe6d4", 31, 9, 1.0)
    draw(d / "tv_cartellino.png", "120x64", "xc:none", "\n".join([
        "fill 'rgba(0,0,0,0.18)' " + polygon([(30, 6), (116, 6), (116, 60), (30, 60), (4, 33)]),
        f"fill '{red}' " + polygon([(28, 2), (114, 2), (114, 56), (28, 56), (2, 29)]),
        f"fill '{white}' circle 24,29 24,35",
        f"fill none stroke '{white}' stroke-width 1 stroke-dasharray 4,3 "
        + polygon([(32, 7), (109, 7), (109, 51), (32, 51), (10, 29)]),
        f"stroke none fill '{white}' " + star(72, 29, 15, 6, 5),
    ]))
    draw(d / "tv_stella.gif", "14x14", "xc:none", f"fill '{red}' " + star(7, 7.5, 7, 3, 5))


# ---------------------------------------------------------------------------------------------
# Eventi


def classico():
    d = MODELLI / "Eventi" / "Matrimonio" / "Classico" / "images"
    gold = "#b8964f"
    texture(d / "tv_avorio.jpg", "300x300", "#fbf6ea", 41, 6, 1.2)
    # A symmetric flourish: two scrolls curling out from a central diamond.
    half = [
        "path 'M 180,40 C 150,40 140,18 112,18 C 88,18 80,38 96,44 C 108,48 114,34 104,30'",
        "path 'M 112,18 C 80,18 60,46 20,40'",
        "path 'M 150,40 C 130,52 110,58 84,52'",
    ]
    mvg = [f"fill none stroke '{gold}' stroke-width 2 stroke-linecap round"] + half
    mvg += ["push graphic-context", "translate 360,0 scale -1,1"] + half + ["pop graphic-context"]
    mvg += [f"stroke none fill '{gold}' " + polygon([(180, 28), (190, 40), (180, 52), (170, 40)]),
            f"fill '{gold}' circle 20,40 23,40 circle 340,40 343,40"]
    draw(d / "tv_ornamento.png", "360x64", "xc:none", "\n".join(mvg))
    convert(["-size", "400x1", "gradient:none-" + gold, "(", "+clone", "-flop", ")", "+append",
             "-scale", "400x2!", "-background", "none", "-gravity", "center", "-extent", "400x20",
             "-fill", gold, "-draw", polygon([(200, 3), (207, 10), (200, 17), (193, 10)])],
            d / "tv_filetto.png")
    corner = [f"fill none stroke '{gold}' stroke-width 1.6 stroke-linecap round",
              "path 'M 4,70 L 4,14 C 4,8 8,4 14,4 L 70,4'",
              "path 'M 12,58 C 12,24 24,12 58,12'",
              "path 'M 20,34 C 20,26 26,20 34,20 C 40,20 42,28 36,30'",
              f"stroke none fill '{gold}' circle 4,4 7,4"]
    draw(d / "tv_angolo.png", "72x72", "xc:none", "\n".join(corner))
    draw(d / "tv_rombo.gif", "10x10", "xc:none",
         f"fill '{gold}' " + polygon([(5, 0), (10, 5), (5, 10), (0, 5)]))


def romantico():
    d = MODELLI / "Eventi" / "Matrimonio" / "Romantico" / "images"
    rose = "#d45d79"
    rnd = random.Random(12)
    hearts = []
    for _ in range(16):
        x, y, sz = rnd.randint(20, 240), rnd.randint(20, 880), rnd.randint(6, 16)
        hearts.append(f"fill 'rgba(255,255,255,{rnd.uniform(0.18, 0.4):.2f})' " + heart(x, y, sz))
    draw(d / "tv_rosa.jpg", "260x900", "gradient:#fbe4ea-#f2bccb", "\n".join(hearts))
    petals = []
    for _ in range(14):
        x, y = rnd.randint(30, 270), rnd.randint(30, 270)
        a, rx, ry = rnd.randint(0, 180), rnd.randint(6, 11), rnd.randint(3, 5)
        petals.append(f"push graphic-context translate {x},{y} rotate {a} "
                      f"fill 'rgba(226,120,150,{rnd.uniform(0.08, 0.18):.2f})' "
                      f"ellipse 0,0 {rx},{ry} 0,360 pop graphic-context")
    draw(d / "tv_petali.png", "300x300", "xc:#fff7f8", "\n".join(petals))
    draw(d / "tv_cuore.png", "18x16", "xc:none", f"fill '{rose}' " + heart(9, 7.5, 7))
    draw(d / "tv_cuori.png", "240x30", "xc:none", "\n".join([
        f"stroke '{rose}' stroke-width 1 line 10,15 92,15 line 148,15 230,15",
        f"stroke none fill '{rose}' " + heart(120, 14, 9),
        f"fill 'rgba(212,93,121,0.55)' " + heart(102, 15, 5) + " " + heart(138, 15, 5),
    ]))


def compleanno():
    d = MODELLI / "Eventi" / "Compleanno" / "images"
    colours = ["#ffd23f", "#ff5d8f", "#3bceac", "#4cc9f0", "#ff9f1c", "#ffffff"]
    rnd = random.Random(5)
    bits = []
    for _ in range(70):
        x, y, c = rnd.randint(8, 292), rnd.randint(8, 292), rnd.choice(colours)
        if rnd.random() < 0.5:
            bits.append(f"fill '{c}' circle {x},{y} {x + rnd.randint(2, 4)},{y}")
        else:
            bits.append(f"push graphic-context translate {x},{y} rotate {rnd.randint(0, 180)} "
                        f"fill '{c}' rectangle -5,-2 5,2 pop graphic-context")
    draw(d / "tv_coriandoli.png", "300x300", "xc:#5b2a86", "\n".join(bits))
    # Three balloons on strings.
    parts = []
    for (x, y, c, sway) in [(40, 52, "#ff5d8f", -14), (86, 40, "#ffd23f", 6), (126, 58, "#3bceac", 20)]:
        parts.append(f"fill none stroke 'rgba(255,255,255,0.8)' stroke-width 1.2 "
                     f"path 'M {x},{y + 36} C {x + sway},{y + 70} {x - sway},{y + 100} {x + sway / 2},{y + 140}'")
        parts.append(f"stroke none fill '{c}' ellipse {x},{y} 26,33 0,360")
        parts.append(f"fill '{c}' " + polygon([(x, y + 31), (x + 6, y + 40), (x - 6, y + 40)]))
        parts.append(f"fill 'rgba(255,255,255,0.45)' ellipse {x - 9},{y - 12} 6,10 0,360")
    draw(d / "tv_palloncini.png", "170x200", "xc:none", "\n".join(parts))
    # Bunting: a sagging string with little flags, repeated across the top of each page.
    parts = ["fill none stroke '#5b2a86' stroke-width 2 path 'M 0,6 Q 150,26 300,6'"]
    for k in range(6):
        x0 = 8 + k * 48
        def sag(x):
            t = x / 300.0
            return 6 + 2 * t * (1 - t) * 20
        pts = [(x0, sag(x0)), (x0 + 34, sag(x0 + 34)), (x0 + 17, sag(x0 + 17) + 34)]
        parts.append(f"stroke none fill '{colours[k % 5]}' " + polygon(pts))
    draw(d / "tv_festone.png", "300x56", "xc:none", "\n".join(parts))


# ---------------------------------------------------------------------------------------------
# Arte


def galleria():
    d = MODELLI / "Arte" / "Galleria" / "images"
    texture(d / "tv_lavagna.jpg", "300x300", "#1e1e20", 23, 8, 1.0)
    texture(d / "tv_nero.jpg", "300x300", "#121213", 29, 6, 1.0)
    convert(["-size", "300x1", "gradient:none-#c9a45c", "(", "+clone", "-flop", ")", "+append",
             "-scale", "600x2!"], d / "tv_oro.png")
    draw(d / "tv_cornice.png", "56x56", "xc:none", "\n".join([
        "fill none stroke '#c9a45c' stroke-width 4 rectangle 4,4 52,52",
        "stroke-width 1 rectangle 11,11 45,45",
        "stroke none fill 'rgba(201,164,92,0.5)' " + polygon([(15, 41), (25, 27), (31, 34),
                                                              (36, 29), (41, 41)]),
        "fill '#c9a45c' circle 35,19 35,22",
    ]))


def musica():
    d = MODELLI / "Arte" / "Musica" / "images"
    rnd = random.Random(8)
    stars = []
    for _ in range(60):
        x, y = rnd.randint(0, 260), rnd.randint(0, 900)
        stars.append(f"fill 'rgba(255,255,255,{rnd.uniform(0.15, 0.6):.2f})' "
                     f"circle {x},{y} {x + rnd.choice([0.6, 0.8, 1.2])},{y}")
    draw(d / "tv_notte.jpg", "260x900", "gradient:#2b1145-#0c0616", "\n".join(stars))
    texture(d / "tv_fondo.jpg", "300x300", "#150c24", 13, 6, 1.2)

    def note(x, y, c, flag=True):
        n = [f"push graphic-context translate {x},{y} rotate -20 fill '{c}' "
             "ellipse 0,0 8,5.5 0,360 pop graphic-context",
             f"fill '{c}' rectangle {x + 6},{y - 38} {x + 8},{y - 1}"]
        if flag:
            n.append(f"fill none stroke '{c}' stroke-width 2.5 "
                     f"path 'M {x + 7},{y - 38} C {x + 12},{y - 28} {x + 22},{y - 26} {x + 16},{y - 12}'")
            n.append("stroke none")
        return n
    parts = ["stroke 'rgba(255,255,255,0.16)' stroke-width 1"]
    parts += [f"line 0,{40 + 11 * k} 1200,{40 + 11 * k}" for k in range(5)]
    parts.append("stroke none")
    colours = ["rgba(255,79,163,0.55)", "rgba(79,214,255,0.5)"]
    for k, x in enumerate(range(820, 1200, 58)):
        y = 40 + 11 * 4 - 5.5 * rnd.randint(0, 8)
        parts += note(x, y, colours[k % 2], flag=k % 3 != 1)
    draw(d / "tv_pentagramma.png", "1200x110", "xc:none", "\n".join(parts))
    convert(["-size", "40x60", "xc:none", "-draw", "\n".join(note(14, 48, "#ff4fa3")),
             "(", "+clone", "-background", "#ff4fa3", "-shadow", "80x3+0+0", ")", "+swap",
             "-background", "none", "-layers", "merge", "+repage"], d / "tv_nota.png")
    bars = []
    for k in range(12):
        h = [14, 26, 38, 22, 30, 44, 18, 34, 40, 24, 12, 28][k]
        bars.append(f"fill '{'#ff4fa3' if k % 2 else '#4fd6ff'}' rectangle {k * 10},{48 - h} "
                    f"{k * 10 + 6},48")
    draw(d / "tv_equalizzatore.png", "120x48", "xc:none", "\n".join(bars))


# ---------------------------------------------------------------------------------------------
# Natura


def montagna():
    d = MODELLI / "Natura" / "Montagna" / "images"
    w = 1400

    def ridge(seed, base, amp, rough, step=20):
        r = random.Random(seed)
        pts, y = [], base
        for x in range(0, w + step, step):
            y = max(base - amp, min(base + amp * 0.4, y + r.uniform(-rough, rough)))
            pts.append((x, y))
        return pts
    far = ridge(1, 120, 70, 28)
    mid = ridge(2, 150, 60, 24)
    near = ridge(3, 185, 30, 12)
    parts = ["fill '#a9c2cf' " + polygon(far + [(w, 230), (0, 230)])]
    parts.append("fill '#7c9fb0' " + polygon(mid + [(w, 230), (0, 230)]))
    # Snow on the highest points of the middle range.
    for (x0, y0), (x1, y1), (x2, y2) in zip(mid, mid[1:], mid[2:]):
        if y1 < y0 and y1 < y2 and y1 < 118:
            parts.append("fill '#f4f8fa' " + polygon([(x1 - 16, y1 + 12), (x1, y1), (x1 + 16, y1 + 12),
                                                      (x1 + 6, y1 + 9), (x1, y1 + 14), (x1 - 6, y1 + 9)]))
    parts.append("fill '#3d6b57' " + polygon(near + [(w, 230), (0, 230)]))
    r = random.Random(9)
    for x in range(0, w, 13):
        h = r.randint(18, 34)
        base = 230
        parts.append("fill '#23402f' " + polygon([(x - 7, base), (x, base - h), (x + 7, base)]))
    draw(d / "tv_montagne.png", f"{w}x230", "gradient:#cfe3ee-#f3f6f1", "\n".join(parts))
    texture(d / "tv_bosco.jpg", "300x300", "#23402f", 19, 12, 1.0)
    texture(d / "tv_nebbia.jpg", "300x300", "#f2f4ef", 27, 5, 1.5)
    draw(d / "tv_abete.png", "20x26", "xc:none", "\n".join([
        "fill '#8fc49a' " + polygon([(10, 0), (17, 10), (13, 10), (19, 19), (1, 19), (7, 10),
                                     (3, 10)]),
        "fill '#c9a77a' rectangle 8,19 12,25",
    ]))


def mare():
    d = MODELLI / "Natura" / "Mare" / "images"
    # The sun and the gulls sit left of the middle, where the menu leaves the sky free.
    parts = ["fill 'rgba(255,250,220,0.9)' circle 470,50 470,74",
             "fill 'rgba(255,250,220,0.18)' circle 470,50 470,96"]
    for gx, gy, s in [(330, 44, 1.0), (372, 66, 0.8), (560, 36, 0.7)]:
        parts.append(f"fill none stroke 'rgba(255,255,255,0.85)' stroke-width {2 * s:.1f} "
                     f"path 'M {gx - 12 * s:.1f},{gy:.1f} Q {gx - 6 * s:.1f},{gy - 8 * s:.1f} {gx:.1f},{gy:.1f} "
                     f"Q {gx + 6 * s:.1f},{gy - 8 * s:.1f} {gx + 12 * s:.1f},{gy:.1f}'")
    draw(d / "tv_cielo.jpg", "1400x160", "gradient:#2a87c2-#86d3ea", "\n".join(parts))
    draw(d / "tv_onde.png", "240x40", "xc:none", "\n".join([
        "fill 'rgba(255,255,255,0.35)' " + wave(240, 14, 6, 120, 0.0, bottom=40),
        "fill 'rgba(255,255,255,0.55)' " + wave(240, 22, 5, 80, 1.0, bottom=40),
        "fill '#f5ecd7' " + wave(240, 30, 4, 120, 2.0, bottom=40),
    ]))
    texture(d / "tv_sabbia.jpg", "300x300", "#f5ecd7", 37, 10, 0.7)
    draw(d / "tv_onda.png", "240x16", "xc:none",
         "fill none stroke '#2a87c2' stroke-width 2 " + wave(240, 8, 4, 40))
    shell = ["fill '#f0a986' " + polygon([(20, 36)] + [(20 + 18 * math.cos(math.radians(a)),
                                                        20 - 18 * math.sin(math.radians(a)))
                                                       for a in range(0, 181, 10)])]
    for a in range(15, 180, 25):
        x, y = 20 + 17 * math.cos(math.radians(a)), 20 - 17 * math.sin(math.radians(a))
        shell.append(f"stroke '#c96f4e' stroke-width 1.2 line 20,35 {x:.1f},{y:.1f}")
    shell.append("stroke none fill '#c96f4e' rectangle 14,34 26,39")
    draw(d / "tv_conchiglia.png", "40x40", "xc:none", "\n".join(shell))


MODELS = {
    "campioni": campioni,
    "Diario": diario,
    "Famiglia": famiglia,
    "Viaggi": viaggi,
    "Professionista": professionista,
    "Negozio": negozio,
    "Classico": classico,
    "Romantico": romantico,
    "Compleanno": compleanno,
    "Galleria": galleria,
    "Musica": musica,
    "Montagna": montagna,
    "Mare": mare,
}


def main(names):
    for name in names or MODELS:
        if name not in MODELS:
            sys.exit(f"unknown model: {name} (known: {', '.join(MODELS)})")
        MODELS[name]()


if __name__ == "__main__":
    main(sys.argv[1:])
