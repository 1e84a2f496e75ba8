#!/usr/bin/env python3
"""pendolux-stats from the command line: golden outputs of summary and export
for a small generated log, CSV and JSON read back by Python, finding log.dat,
and the errors a user can run into.

usage: test_cli.py PENDOLUX_STATS DESKTOP_ENTRY   (UPDATE_GOLDEN=1 rewrites golden/)"""
import csv
import io
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import log_fixture  # noqa: E402

BINARY, DESKTOP_ENTRY = sys.argv[1], sys.argv[2]
GOLDEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden")
UPDATE = os.environ.get("UPDATE_GOLDEN") == "1"
CLICK_CODES = {1, 2, 4}
UNCOUNTED_CODES = {160, 162, 164, 165}
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def run(args, cwd, env=None, binary=BINARY):
    result = subprocess.run([binary] + args, cwd=cwd, env=env, capture_output=True, timeout=60)
    return result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8")


def golden(name, text):
    path = os.path.join(GOLDEN, name)
    if UPDATE:
        os.makedirs(GOLDEN, exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(text)
        return
    with open(path, encoding="utf-8", newline="") as f:
        expected = f.read()
    check(text == expected, f"{name} differs from golden/{name}")
    if text != expected:
        print(text)


def expected_totals(records):
    distance = sum(max(0, d if d < 32768 else d - 65536) for _, d, _ in records)
    clicks = sum(c for _, _, pairs in records for code, c in pairs.items() if code in CLICK_CODES)
    keystrokes = sum(c for _, _, pairs in records for code, c in pairs.items()
                     if code not in CLICK_CODES and code not in UNCOUNTED_CODES)
    return distance, keystrokes, clicks


def main():
    work = tempfile.mkdtemp(prefix="pendolux-stats-cli-")
    try:
        data, records = log_fixture.small_log()
        with open(os.path.join(work, "log.dat"), "wb") as f:
            f.write(data)
        distance, keystrokes, clicks = expected_totals(records)

        # Summary: whole log by day, and one week of it by hour.
        code, out, err = run(["--log", "log.dat", "summary"], work)
        check(code == 0 and err == "", f"summary: exit {code}, stderr {err!r}")
        golden("summary.txt", out)
        check(f"Tastenanschläge   {keystrokes}\n" in out, "summary total keystrokes")
        code, out, _ = run(["--log", "log.dat", "summary", "--by", "stunde", "--from", "08.12.2026",
                            "--to", "2026-12-08"], work)
        check(code == 0, "summary --by stunde")
        golden("summary_hours_8_december.txt", out)

        # Export per record as CSV: read back, one row per record, sums agree.
        code, out, err = run(["--log", "log.dat", "export", "--format", "csv"], work)
        check(code == 0 and err == "", "export csv")
        golden("export.csv", out)
        rows = list(csv.DictReader(io.StringIO(out)))
        check(len(rows) == len(records), f"csv rows {len(rows)} != {len(records)}")
        header = out.split("\n", 1)[0].split(",")
        check(header[:4] == ["time", "distance_cm", "keystrokes", "clicks"] and len(header) == 4 + 104,
              "csv columns")
        check(sum(int(r["distance_cm"]) for r in rows) == distance, "csv distance sum")
        check(sum(int(r["keystrokes"]) for r in rows) == keystrokes, "csv keystroke sum")
        check(sum(int(r["clicks"]) for r in rows) == clicks, "csv click sum")
        check(rows[0]["time"] == "2026-12-07T09:00:00", "csv first time")
        check(all(int(rows[i]["vk_69"]) == records[i][2][69] for i in range(len(rows))), "csv vk_69 per record")

        # For German Excel: the same CSV with semicolons; the option only where it means something.
        comma_csv = out
        for value in ("semikolon", ";"):
            code, out, err = run(["--log", "log.dat", "export", "--format", "csv", "--trennzeichen", value], work)
            check(code == 0 and err == "" and out == comma_csv.replace(",", ";"), f"csv with --trennzeichen {value}")
        code, out, _ = run(["--log", "log.dat", "export", "--format", "csv", "--trennzeichen=komma"], work)
        check(code == 0 and out == comma_csv, "csv with --trennzeichen komma")
        for args, message in [(["export", "--format", "csv", "--trennzeichen", "tab"], "ungültiges Trennzeichen: tab"),
                              (["export", "--format", "json", "--trennzeichen", "semikolon"], "--trennzeichen gilt nur"),
                              (["summary", "--trennzeichen", "semikolon"], "--trennzeichen gilt nur")]:
            code, _, err = run(["--log", "log.dat"] + args, work)
            check(code == 2 and message in err, f"{args}: {code} {err!r}")

        # Export per day as JSON: read back, the same sums.
        code, out, _ = run(["--log", "log.dat", "export", "--format", "json", "--by", "day"], work)
        check(code == 0, "export json")
        golden("export_by_day.json", out)
        days = json.loads(out)
        check([d["time"] for d in days] == ["2026-12-07T00:00:00", "2026-12-08T00:00:00", "2026-12-13T00:00:00"],
              "json day starts")
        check(sum(d["keystrokes"] for d in days) == keystrokes and sum(d["clicks"] for d in days) == clicks
              and sum(d["distance_cm"] for d in days) == distance, "json sums")
        check(all(len(d) == 4 + 104 for d in days), "json keys")
        code, out, _ = run(["--log", "log.dat", "export", "--format", "json", "--from", "2030-01-01"], work)
        check(code == 0 and json.loads(out) == [], "json of nothing is an empty list")

        # Help, version, usage errors.
        code, out, _ = run(["--help"], work)
        check(code == 0 and out.startswith("Aufruf: pendolux-stats") and "--format csv|json" in out
              and "--trennzeichen" in out and "$XDG_DATA_HOME/pendolux" in out and "@" not in out, "help")
        code, out, _ = run(["--version"], work)
        check(code == 0 and out.startswith("pendolux-stats "), "version")
        code, _, err = run(["summary", "--gestern"], work)
        check(code == 2 and "unbekannte Option: --gestern" in err and "--help" in err, "bad option")

        # Finding log.dat: beside the program, then in the user's data folder.
        beside = os.path.join(work, "beside")
        os.makedirs(beside)
        shutil.copy(BINARY, beside)
        shutil.copy(os.path.join(work, "log.dat"), beside)
        program = os.path.join(beside, os.path.basename(BINARY))
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(work, "data"), HOME=work)
        code, out, _ = run(["summary"], work, env, program)
        check(code == 0 and f"aus {beside}/log.dat" in out, "log.dat beside the program")
        os.remove(os.path.join(beside, "log.dat"))
        code, _, err = run(["summary"], work, env, program)
        check(code == 1 and "keine log.dat gefunden" in err and f"{work}/data/pendolux/log.dat" in err,
              f"no log.dat anywhere: {err!r}")
        os.makedirs(os.path.join(work, "data", "pendolux"))
        shutil.copy(os.path.join(work, "log.dat"), os.path.join(work, "data", "pendolux"))
        code, out, _ = run(["summary"], work, env, program)
        check(code == 0 and "data/pendolux/log.dat" in out, "log.dat in the data folder")

        # Spoilt and special files: a clear message, never a hang or lost data.
        spoilt = data[:100] + b"\xfe\xed" * 20 + data[100:] + data[:5]
        with open(os.path.join(work, "spoilt.dat"), "wb") as f:
            f.write(spoilt)
        code, out, err = run(["--log", "spoilt.dat", "summary"], work)
        check(code == 0 and "unlesbare Bytes ab Byte" in err and "unvollständig" in err, f"spoilt log: {err!r}")
        code, _, err = run(["--log", "/dev/zero", "summary"], work)
        check(code == 1 and "keine gewöhnliche Datei" in err, "device as log")
        code, _, err = run(["--log", "fehlt.dat", "summary"], work)
        check(code == 1 and "fehlt.dat gibt es nicht" in err, "missing log")
        code, _, err = run(["--log", "log.dat", "export", "--format", "csv", "--out", "log.dat"], work)
        with open(os.path.join(work, "log.dat"), "rb") as f:
            check(code == 2 and f.read() == data, "--out naming the log leaves it whole")
        code, _, err = run(["--log", "log.dat", "report", "--out", "kein/ordner/x.html"], work)
        check(code == 1 and "kann nicht geschrieben werden: den Ordner gibt es nicht" in err,
              f"unwritable report names the cause: {err!r}")

        # --out never names one of the gadget's files or a special file; what
        # it names is replaced whole or not at all.
        os.makedirs(os.path.join(work, "skins"))
        for name in ("config.dat", "tmp.dat", "LOG.DAT", os.path.join("skins", "x.pxk")):
            target = os.path.join(work, name)
            with open(target, "wb") as f:
                f.write(b"mine")
            code, _, err = run(["--log", "log.dat", "report", "--out", name], work)
            with open(target, "rb") as f:
                check(code == 2 and "eine Datei von Pendolux" in err and f.read() == b"mine",
                      f"--out {name} is refused: {err!r}")
        os.mkfifo(os.path.join(work, "fifo.html"))
        for target in ("fifo.html", "/dev/null"):
            code, _, err = run(["--log", "log.dat", "export", "--format", "csv", "--out", target], work)
            check(code == 2 and "keine gewöhnliche Datei" in err, f"--out {target} is refused: {err!r}")
        code, _, err = run(["--log", "log.dat", "export", "--format", "csv", "--out", "rows.csv"], work)
        check(code == 0 and os.path.getsize(os.path.join(work, "rows.csv")) > 0 and
              not os.path.exists(os.path.join(work, "rows.csv.neu")), "--out writes the whole file")

        # Bytes that hold no record: said so, nothing written, status 1.
        with open(os.path.join(work, "random.dat"), "wb") as f:
            f.write(random.Random(7).randbytes(4096))
        for args in (["summary"], ["export", "--format", "csv"], ["report", "--out", "random.html"]):
            code, out, err = run(["--log", "random.dat"] + args, work)
            check(code == 1 and "kein einziger Eintrag" in err and
                  not os.path.exists(os.path.join(work, "random.html")), f"random bytes, {args[0]}: {code} {err!r}")

        # The desktop entry opens the report of this build.
        entry = open(DESKTOP_ENTRY, encoding="utf-8").read()
        check("Name=Pendolux Statistik\n" in entry and "pendolux-stats report --open" in entry, "desktop entry")
        if shutil.which("desktop-file-validate"):
            result = subprocess.run(["desktop-file-validate", DESKTOP_ENTRY], capture_output=True, text=True)
            check(result.returncode == 0 and "error" not in result.stdout, f"desktop-file-validate: {result.stdout}")
    finally:
        shutil.rmtree(work)
    print(f"{'FAILED' if failures else 'passed'}: {len(failures)} failure(s)")
    return 1 if failures else 0


sys.exit(main())
