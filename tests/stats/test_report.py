#!/usr/bin/env python3
"""The HTML report of pendolux-stats in a real headless chromium: no script
errors, the four charts and the heatmap drawn, and the heatmap's colours in
the order of the presses the log holds (the busiest key the hottest cell).

usage: test_report.py PENDOLUX_STATS OUTPUT_FOLDER   (leaves report.png there)"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
import log_fixture  # noqa: E402

BINARY, OUTPUT = sys.argv[1], sys.argv[2]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def luminance(rgb):
    r, g, b = rgb
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


class Shot:
    """One screenshot of the whole page."""

    def __init__(self, page):
        self.png = page.screenshot()
        self.width, self.height, self.rgb = browser.pixels(self.png)

    def colour(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self.rgb[at:at + 3])


def chart_pixels(page, shot, canvas_id, colour):
    box = page.evaluate(f"(() => {{ const r = document.getElementById('{canvas_id}').getBoundingClientRect();"
                        " return [r.left + scrollX, r.top + scrollY, r.width, r.height]; })()")
    left, top, width, height = (int(v) for v in box)
    target = tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return sum(1 for y in range(top, top + height) for x in range(left, left + width)
               if all(abs(a - b) <= 12 for a, b in zip(shot.colour(x, y), target)))


KEY_CELLS = """(() => Array.from(document.querySelectorAll('#%s .key[data-code]')).map(k => {
  const r = k.getBoundingClientRect();
  return {code: k.dataset.code, presses: Number(k.dataset.presses),
          x: Math.round(r.left + scrollX + 6), y: Math.round(r.bottom + scrollY - 6), top: r.top + scrollY};
}))()"""


def check_heat_order(page, element, expected, what):
    shot = Shot(page)
    cells = page.evaluate(KEY_CELLS % element)
    check(len(cells) > 0, f"{what}: no cells")
    if not cells:
        return {}
    for cell in cells:
        check(cell["presses"] == expected.get(cell["code"], 0),
              f"{what}: key {cell['code']} shows {cell['presses']} presses, the log holds {expected.get(cell['code'], 0)}")
        cell["luminance"] = luminance(shot.colour(cell["x"], cell["y"]))
    hottest = min(cells, key=lambda c: c["luminance"])
    busiest = max(cells, key=lambda c: c["presses"])
    check(hottest["code"] == busiest["code"], f"{what}: hottest cell is {hottest['code']}, busiest key {busiest['code']}")
    # More presses never look cooler than fewer.
    for a in cells:
        for b in cells:
            if a["presses"] > b["presses"]:
                check(a["luminance"] < b["luminance"] + 0.5, f"{what}: {a['code']} ({a['presses']}) looks cooler than "
                      f"{b['code']} ({b['presses']})")
    return {c["code"]: c for c in cells}


def main():
    work = tempfile.mkdtemp(prefix="pendolux-stats-report-")
    page = None
    try:
        data, records = log_fixture.small_log()
        log = os.path.join(work, "log.dat")
        with open(log, "wb") as f:
            f.write(data)
        presses = {}
        for _, _, pairs in records:
            for code, count in pairs.items():
                presses[str(code)] = presses.get(str(code), 0) + count
        presses["rshift"] = max(0, presses.get("16", 0) - presses.get("160", 0))
        mouse = {code: presses.get(code, 0) for code in ("1", "2", "4")}
        keys = {code: count for code, count in presses.items() if code not in mouse}

        # --open hands the page to the desktop's opener (a stand-in here), by its full path.
        fake_bin = os.path.join(work, "bin")
        os.makedirs(fake_bin)
        with open(os.path.join(fake_bin, "xdg-open"), "w") as f:
            f.write(f'#!/bin/sh\nprintf %s "$1" > "{work}/opened"\n')
        os.chmod(os.path.join(fake_bin, "xdg-open"), 0o755)
        env = dict(os.environ, PATH=fake_bin + os.pathsep + os.environ["PATH"], XDG_CACHE_HOME=os.path.join(work, "cache"))
        result = subprocess.run([BINARY, "--log", log, "report", "--open"], env=env, capture_output=True, timeout=60)
        report = os.path.join(work, "cache", "pendolux", "pendolux-statistik.html")
        check(result.returncode == 0 and os.path.isfile(report), f"report --open: {result.stderr!r}")
        for _ in range(50):
            if os.path.exists(os.path.join(work, "opened")):
                break
            subprocess.run(["sleep", "0.1"])
        check(open(os.path.join(work, "opened")).read() == report, "the opener got the report's full path")
        html = open(report, encoding="utf-8").read()
        check("Released under the MIT License" in html and "Permission is hereby granted" in html,
              "chart library with its licence in the page")
        check('src="http' not in html and "href=\"http" not in html, "nothing loaded from the network")

        page = browser.Browser(1300, 1500)
        page.open_page("file://" + report)
        check(page.evaluate("document.body.dataset.drawn") == "yes", "the page script ran to its end")
        check(page.script_errors() == [], f"script errors: {page.script_errors()}")
        check(page.evaluate("window.pendoluxErrors.length") == 0, "errors shown on the page")
        check(page.evaluate("document.getElementById('total-keystrokes').textContent")
              == str(sum(c for k, c in keys.items() if k not in ("160", "162", "164", "165", "rshift"))),
              "total keystrokes")

        shot = Shot(page)
        with open(os.path.join(OUTPUT, "report.png"), "wb") as f:
            f.write(shot.png)
        for canvas, colour in (("chart-day-distance", "#008cc8"), ("chart-day-counts", "#e8743b"),
                               ("chart-hour-distance", "#008cc8"), ("chart-hour-counts", "#5aa454")):
            drawn = chart_pixels(page, shot, canvas, colour)
            check(drawn > 150, f"{canvas}: {drawn} pixels of its bars")

        german = check_heat_order(page, "keyboard", keys, "German layout")
        check_heat_order(page, "mouse", mouse, "mouse")

        page.evaluate("document.querySelector('button[data-layout=us]').click()")
        us = check_heat_order(page, "keyboard", keys, "US layout")
        # Z sits in the top letter row on German keyboards and in the bottom one on US keyboards.
        check(german and us and german["90"]["top"] < german["88"]["top"] and us["90"]["top"] == us["88"]["top"],
              "Z moves with the layout")
    finally:
        if page:
            page.close()
        shutil.rmtree(work)
    print(f"{'FAILED' if failures else 'passed'}: {len(failures)} failure(s)")
    return 1 if failures else 0


sys.exit(main())
