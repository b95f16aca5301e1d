#!/usr/bin/env python3
"""Plots a run's economy from its --events file as one SVG: the money over time with every
purchase marked, and the level of each upgrade over time.

    plot_balance.py EVENTS.jsonl OUT.svg
"""
import json
import sys
from html import escape

COLOURS = ["#e4572e", "#2e86ab", "#76b041", "#f3a712", "#8e44ad", "#17bebb", "#7f8c8d"]
WIDTH, PANEL, MARGIN = 960, 300, 70


def read(path):
    money = [(0.0, 0.0)]  # (time, money after)
    purchases = []  # (time, upgrade, level, money after)
    levels = {}  # upgrade -> [(time, level)]
    with open(path, encoding="utf-8") as events:
        for number, line in enumerate(events, 1):
            if not line.strip():
                continue
            try:
                event = json.loads(line)
            except json.JSONDecodeError:
                sys.exit(f"{path} line {number}: not JSON")
            name, time = event.get("event"), float(event.get("time", 0.0))
            if name == "coin_paid" and "money" in event:
                money.append((time, float(event["money"])))
            elif name == "upgrade":
                upgrade = str(event.get("upgrade", "?"))
                after = money[-1][1] - float(event.get("price", 0.0))
                money.append((time, after))
                level = int(event.get("level", 0))
                purchases.append((time, upgrade, level, after))
                levels.setdefault(upgrade, [(0.0, max(level - 1, 0))]).append((time, level))
    return money, purchases, levels


def nice_step(span, ticks=6):
    raw = span / ticks if span > 0 else 1.0
    power = 10 ** len(str(int(raw))) / 10 if raw >= 1 else 1.0
    for step in (1, 2, 5, 10):
        if step * power >= raw:
            return step * power
    return 10 * power


def fmt(value):
    for unit, size in (("M", 1e6), ("K", 1e3)):
        if abs(value) >= size:
            return f"{value / size:.3g}{unit}"
    return f"{value:.4g}"


def panel(out, top, title, end_time, y_max, series, marks=()):
    """One panel of step lines: series is [(label, colour, [(t, v)])]."""
    left, right, bottom = MARGIN, WIDTH - 20, top + PANEL - 40
    height = bottom - (top + 30)
    x = lambda t: left + (right - left) * (t / end_time if end_time > 0 else 0)
    y = lambda v: bottom - height * (v / y_max if y_max > 0 else 0)
    out.append(f'<text x="{left}" y="{top + 18}" class="title">{escape(title)}</text>')
    step = nice_step(y_max)
    v = 0.0
    while v <= y_max * 1.0001:
        out.append(f'<line x1="{left}" x2="{right}" y1="{y(v):.1f}" y2="{y(v):.1f}" class="grid"/>')
        out.append(f'<text x="{left - 8}" y="{y(v) + 4:.1f}" class="axis" text-anchor="end">{fmt(v)}</text>')
        v += step
    tick = nice_step(end_time / 60.0) * 60.0 if end_time > 120 else nice_step(end_time)
    t = 0.0
    while t <= end_time * 1.0001:
        label = f"{t / 60:g} min" if end_time > 120 else f"{t:g} s"
        out.append(f'<text x="{x(t):.1f}" y="{bottom + 18}" class="axis" text-anchor="middle">{label}</text>')
        t += tick
    out.append(f'<line x1="{left}" x2="{right}" y1="{bottom}" y2="{bottom}" class="frame"/>')
    for label, colour, points in series:
        path = []
        for i, (pt, pv) in enumerate(points):
            if i > 0:
                path.append(f"L{x(pt):.1f},{y(points[i - 1][1]):.1f}")
            path.append(f"{'M' if i == 0 else 'L'}{x(pt):.1f},{y(pv):.1f}")
        path.append(f"L{x(end_time):.1f},{y(points[-1][1]):.1f}")
        # Steps closer than a tenth of a pixel print alike: one of each is enough.
        path = [step for i, step in enumerate(path) if i == 0 or step[1:] != path[i - 1][1:]]
        out.append(f'<path d="{" ".join(path)}" stroke="{colour}" class="line"><title>{escape(label)}</title></path>')
    for mt, mv, colour, text in marks:
        out.append(f'<circle cx="{x(mt):.1f}" cy="{y(mv):.1f}" r="3.5" fill="{colour}"><title>{escape(text)}</title></circle>')


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    money, purchases, levels = read(sys.argv[1])
    end_time = max([money[-1][0]] + [p[0] for p in purchases] + [1.0])
    names = sorted(levels)
    colour = {name: COLOURS[i % len(COLOURS)] for i, name in enumerate(names)}
    height = 2 * PANEL + 60 + 20 * ((len(names) + 3) // 4)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{height}" '
           f'viewBox="0 0 {WIDTH} {height}" font-family="DejaVu Sans, sans-serif">',
           "<style>.title{font-size:15px;font-weight:bold}.axis{font-size:11px;fill:#555}"
           ".grid{stroke:#ddd}.frame{stroke:#888}.line{fill:none;stroke-width:2}</style>",
           f'<rect width="{WIDTH}" height="{height}" fill="white"/>']
    marks = [(t, after, colour[u], f"{u} to level {lv} at {t:.0f} s") for t, u, lv, after in purchases]
    panel(out, 0, f"Money ({len(purchases)} purchases marked)", end_time,
          max(v for _, v in money) * 1.05 or 1.0, [("money", "#222", money)], marks)
    top_level = max([lv for pts in levels.values() for _, lv in pts] + [1])
    panel(out, PANEL, "Upgrade levels", end_time, top_level,
          [(name, colour[name], levels[name]) for name in names])
    for i, name in enumerate(names):
        lx, ly = MARGIN + (i % 4) * 220, 2 * PANEL + 20 + 20 * (i // 4)
        out.append(f'<rect x="{lx}" y="{ly - 10}" width="14" height="4" fill="{colour[name]}"/>')
        out.append(f'<text x="{lx + 20}" y="{ly - 4}" class="axis">{escape(name)}</text>')
    out.append("</svg>")
    with open(sys.argv[2], "w", encoding="utf-8") as svg:
        svg.write("\n".join(out) + "\n")
    print(f"{sys.argv[2]}: {len(money) - 1} money changes, {len(purchases)} purchases, "
          f"{end_time / 60:.1f} minutes")


if __name__ == "__main__":
    main()
