#!/usr/bin/env python3
"""Makes the teacher's handouts from the suite's own runs, so that none can go stale.

- sheet.html, one page for printing: open modes, the flags after each kind of read, the
  8-byte record, the loops that end, text mode against binary mode. Every figure on it is
  drawn from a block of docs/ that shows a run (an example's output, or the tour's), which
  scripts/readme-tests holds to what that run prints on each build the block names.
- worksheet.html and answers.html: "what does this print, what does this file hold", one
  task for each scenario of the full tour that a learner can work out on paper, and the
  key, from the same run of the tour.
Each page is made a PDF too, by headless Chromium, where one is named.

Usage: handouts.py --top SOURCE_DIR --out FOLDER --tour TOUR_PROGRAM [--emulator PROGRAM]...
                   [--environment NAME=VALUE]... [--chromium PROGRAM] [--build-label TEXT]
"""
import argparse
import html
import os
import re
import subprocess
import sys
import tempfile


def block(top, page, marker, holding=""):
    """The first fenced block right after a line "<!-- output: MARKER ... -->" on the page
    that holds a line beginning with HOLDING."""
    lines = open(os.path.join(top, page), encoding="utf-8").read().split("\n")
    for at, line in enumerate(lines):
        if re.match(r"^<!-- output: " + re.escape(marker) + r"( |-->)", line) and lines[at + 1].startswith("```"):
            end = next(i for i in range(at + 2, len(lines)) if lines[i].startswith("```"))
            if any(shown.startswith(holding) for shown in lines[at + 2:end]):
                return lines[at + 2:end]
    sys.exit(f"handouts: {page} shows no run marked <!-- output: {marker} ... --> with a line {holding!r}")


def e(text):
    return html.escape(text, quote=False)


# The sheet's pictures, each from its block.

def open_modes(top):
    rows = block(top, "docs/questions.md", "example open-modes")[1:]
    cells = []
    for row in rows:
        mode = row[:34].strip()
        there = row[34:62].strip()
        missing = row[62:].strip()

        def kind(result, before):
            if result.startswith("open fails"):
                return "fails", "fails, left as it was" if before else "fails"
            if before and result.startswith('"0123456789'):
                return "append", "kept, written at the end"
            if before and result == '"Cb"':
                return "empty", "emptied"
            if before:
                return "keep", "kept, written over"
            return "make", "made"

        there_kind, there_word = kind(there, True)
        missing_kind, missing_word = kind(missing, False)
        cells.append(
            f"<tr><td class=code>{e(mode.replace('ios::', ''))}</td>"
            f"<td class={there_kind}>{there_word}<br><span class=code>{e(there.replace('open fails, ', ''))}</span></td>"
            f"<td class={missing_kind}>{missing_word}</td></tr>")
    return ("<h2>Open modes: what an open does</h2>"
            "<p>A <span class=code>std::fstream</span> opened in each mode on a file holding "
            "<span class=code>0123456789</span>, then <span class=code>&lt;&lt; \"ab\"</span>, "
            "<span class=code>seekp(0)</span>, <span class=code>&lt;&lt; \"C\"</span>:</p>"
            "<table class=modes><tr><th>mode</th><th>on a file that is there</th><th>no file</th></tr>"
            + "".join(cells) + "</table>")


def flag_badges(flags):
    return "".join(f"<span class='flag {flag}'>{flag}</span>" for flag in flags.split())


def read_flags(top):
    lines = block(top, "docs/questions.md", "example read-calls")
    header = lines[1]
    columns = [header.index(word) for word in ("stored", "gcount", "flags", "next")]
    rows = []
    for line in lines[2:]:
        call = line[:columns[0]].strip()
        stored = line[columns[0]:columns[1]].strip()
        count = line[columns[1]:columns[2]].strip()
        flags = line[columns[2]:columns[3]].strip()
        after = line[columns[3]:].strip()
        rows.append(f"<tr><td class=code>{e(call)}</td><td class=code>{e(stored)}</td><td>{e(count)}</td>"
                    f"<td>{flag_badges(flags)}</td><td class=code>{e(after)}</td></tr>")
    calls = block(top, "docs/stream-states.md", "example getline-states")
    last_line = [line for line in calls if line.startswith("call 2:") or line.startswith("call 3:")]
    return ("<h2>The flags after each kind of read</h2>"
            f"<p>{e(lines[0])}</p>"
            "<table class=reads><tr><th>call</th><th>stored</th><th>gcount</th><th>flags</th><th>next</th></tr>"
            + "".join(rows) + "</table>"
            "<p class=small>A last line with no newline: <span class=code>std::getline</span> on "
            "<span class=code>\"one\\ntwo\"</span>, "
            + "; ".join(e(line.split(" good=")[0]) + " " + flag_badges(flags_of(line)) for line in last_line[-2:])
            + "</p>")


def flags_of(line):
    found = dict(re.findall(r"(good|eof|fail|bad)=(\d)", line))
    names = [name for name in ("eof", "fail", "bad") if found.get(name) == "1"]
    return " ".join(names) if names else "good"


def record(top):
    lines = block(top, "docs/binary-records.md", "tour native", "=== savepoints")
    fields = [re.match(r"\s*record (\d)\s+(\w)\s+offset\s+(\d+): ((?:[0-9A-F]{2} ){4})= (-?\d+)", line)
              for line in lines]
    fields = [field for field in fields if field]
    boxes = []
    for field in fields:
        number, name, offset, bytes_text, value = field.groups()
        cells = "".join(f"<span class=byte>{b}</span>" for b in bytes_text.split())
        boxes.append(f"<div class='field r{number}'><div class=bytes>{cells}</div>"
                     f"<div class=label>points[{number}].{name} = {value}<br>offset {offset}</div></div>")
    return ("<h2>The 8-byte record</h2>"
            "<p>savepoints writes (0, 0), (1, 2), (55, 88) as their own bytes: each point two 32-bit "
            "fields, x then y, low byte first, 8 bytes a record, no line ends, no header. "
            "Record K starts at byte K &times; 8; the count of records is the size / 8.</p>"
            "<div class=record>" + "".join(boxes) + "</div>")


def loops(top):
    lines = block(top, "docs/questions.md", "example loop-forms")
    rows = []
    for line in lines[1:]:
        loop, _, rest = line.partition(": ")
        turns, _, got = rest.partition(" turns:")
        wrong = "too many" in got
        rows.append(f"<tr class={'wrong' if wrong else 'right'}><td class=code>{e(loop.strip())}</td>"
                    f"<td>{e(turns)}</td><td class=code>{e(got.replace('(one too many)', '').strip())}</td></tr>")
    return ("<h2>The three loops that end, and the one that does not</h2>"
            f"<p>{e(lines[0])}; the read is the loop's condition:</p>"
            "<table class=loops><tr><th>loop</th><th>turns</th><th>what each turn got</th></tr>"
            + "".join(rows) + "</table>"
            "<p class=small>The eof loop's last turn finds nothing and still uses the line: "
            "<span class=code>eof()</span> turns true only after a read has met the end.</p>")


def byte_row(label, text):
    found = re.match(r"^(.*?):\s+((?:[0-9A-F]{2} )*[0-9A-F]{2})\s+\((\d+) bytes\)$", text)
    if not found:
        sys.exit(f"handouts: no bytes in {text!r}")
    special = {"0D": "cr", "0A": "lf", "1A": "ctrlz"}
    cells = "".join(f"<span class='byte {special.get(b, '')}'>{b}</span>" for b in found.group(2).split())
    return f"<tr><td>{e(label)}</td><td>{cells} <span class=small>{found.group(3)} bytes</span></td></tr>"


def text_binary(top):
    linux = block(top, "docs/text-and-binary.md", "example textmode native")
    windows = block(top, "docs/text-and-binary.md", "example textmode mingw")
    rows = [
        byte_row("the file", linux[0].replace("read in binary mode", "on disk")),
        byte_row("read in text mode, Linux", linux[1]),
        byte_row("read in text mode, Windows", windows[1]),
        byte_row("\"one\\ntwo\\n\" written in text mode, Linux", linux[2]),
        byte_row("\"one\\ntwo\\n\" written in text mode, Windows", windows[2]),
        byte_row("written in binary mode, anywhere", windows[3]),
    ]
    return ("<h2>Text mode against binary mode</h2>"
            "<p>Binary mode moves the bytes as they are, on every system. Text mode on Windows reads "
            "<span class='byte cr'>0D</span><span class='byte lf'>0A</span> as one newline, ends the text "
            "at a <span class='byte ctrlz'>1A</span> (Ctrl-Z), and writes each newline as 0D 0A; "
            "on Linux it changes nothing. Records are bytes: always binary.</p>"
            "<table class=modesbytes>" + "".join(rows) + "</table>")


def seek_after_end(top):
    lines = block(top, "docs/stream-states.md", "example seek-after-end")
    rows = "".join(f"<tr><td class=code>{e(line)}</td></tr>" for line in lines)
    return ("<h2>Reading again after the end: clear() first</h2>"
            "<p>The read that found the end set <span class='flag eof'>eof</span> and "
            "<span class='flag fail'>fail</span>; <span class=code>seekg(0)</span> takes eof away but "
            "fails on fail, so the next read gets nothing. <span class=code>clear()</span>, then "
            "<span class=code>seekg(0)</span>:</p><table>" + rows + "</table>")


STYLE = """
@page { size: A4; margin: 9mm; }
body { font-family: "DejaVu Sans", sans-serif; font-size: 8.4pt; margin: 0; color: #111; }
h1 { font-size: 14pt; margin: 0 0 1.5mm 0; }
h2 { font-size: 10pt; margin: 0 0 1mm 0; border-bottom: 1px solid #888; }
p { margin: 0.6mm 0; }
.grid { display: grid; grid-template-columns: 1fr 1fr; gap: 3.5mm 4mm; }
.panel { break-inside: avoid; }
.wide { grid-column: 1 / 3; }
.code { font-family: "DejaVu Sans Mono", monospace; font-size: 7.6pt; }
.small { font-size: 7.2pt; color: #444; }
table { border-collapse: collapse; width: 100%; }
td, th { border: 1px solid #bbb; padding: 0.3mm 1mm; vertical-align: top; text-align: left; }
th { background: #eee; }
.fails { background: #f6c6c6; } .empty { background: #fde2b8; } .append { background: #cfe3f7; }
.keep { background: #d4efd4; } .make { background: #e9e9f7; }
.flag { display: inline-block; border-radius: 1mm; padding: 0 1mm; margin-right: 0.5mm; font-size: 6.8pt; }
.flag.good { background: #bfe6bf; } .flag.eof { background: #cfe3f7; } .flag.fail { background: #fde2b8; }
.flag.bad { background: #f6c6c6; }
.record { display: flex; flex-wrap: wrap; gap: 0.8mm; }
.field { border: 1px solid #888; padding: 0.5mm; }
.field.r0 { background: #eef6ee; } .field.r1 { background: #eef2fa; } .field.r2 { background: #faf2ea; }
.byte { display: inline-block; font-family: "DejaVu Sans Mono", monospace; font-size: 7.6pt;
        border: 1px solid #999; padding: 0 0.4mm; margin: 0 0.2mm 0.2mm 0; background: #fff; }
.byte.cr { background: #fde2b8; } .byte.lf { background: #cfe3f7; } .byte.ctrlz { background: #f6c6c6; }
.label { font-size: 7.2pt; text-align: center; }
tr.wrong td { background: #f6c6c6; } tr.right td:first-child { background: #d4efd4; }
.foot { margin-top: 2mm; font-size: 6.4pt; color: #444; }
"""


def page(title, body, style=STYLE):
    return (f"<!DOCTYPE html>\n<html lang=en><head><meta charset=utf-8><title>{e(title)}</title>"
            f"<style>{style}</style></head><body>\n{body}\n</body></html>\n")


def sheet(top):
    panels = [open_modes(top), read_flags(top), record(top), loops(top), text_binary(top), seek_after_end(top)]
    body = ("<h1>C++ file streams on one page</h1><div class=grid>"
            f"<div class=panel>{panels[0]}</div><div class=panel>{panels[1]}</div>"
            f"<div class='panel wide'>{panels[2]}</div>"
            f"<div class=panel>{panels[3]}</div><div class=panel>{panels[4]}</div>"
            f"<div class='panel wide'>{panels[5]}</div></div>"
            "<p class=foot>Every figure here is a run of the suite, taken from the page of docs/ that shows it "
            "(questions.md, stream-states.md, binary-records.md, text-and-binary.md), which the checks hold to "
            "what the run prints on each build it names: GCC with libstdc++, Clang with libc++, and mingw-w64 "
            "under Wine for Windows.</p>")
    return page("C++ file streams on one page", body)


# The worksheet, from the full tour.

FILE_LINE = re.compile(r"^  (\S.*?), (\d+) bytes(?::(.*))?$")


def scenarios(log):
    """Each scenario of each pitfall's full run: its pitfall, title, words, files before, and
    the naive and the real program's runs (command, output, files after)."""
    found = []
    pitfall = title = None
    scenario = None
    mode = None
    pending = []
    for line in log.split("\n"):
        header = re.match(r"^--- ([a-z0-9-]+): (.*)$", line)
        if header:
            pitfall, title = header.groups()
            scenario, mode, pending = None, "header", []
            continue
        if line.startswith("=== "):
            pitfall, scenario, mode = None, None, None
            continue
        if pitfall is None:
            continue
        if line.startswith("  before"):
            scenario = {"pitfall": pitfall, "title": title, "words": " ".join(pending), "before": [],
                        "runs": [], "usable": True}
            found.append(scenario)
            pending, mode = [], "before"
            continue
        if scenario is None or mode in ("verdict", "header"):
            if line.startswith("  ") and not line.startswith("    ") and not line.startswith("  On this build") \
                    and not line.startswith("  $"):
                pending.append(line.strip())
            elif line.startswith("  On this build"):
                mode = "verdict"
            continue
        if line.startswith("  $ "):
            scenario["runs"].append({"command": line[4:], "out": [], "after": []})
            mode = "out"
        elif line.startswith("  On this build"):
            mode = "verdict"
        elif line.startswith("    | "):
            scenario["runs"][-1]["out"].append(line[6:])
        elif line == "    (nothing printed)":
            pass
        elif line.startswith("    "):
            scenario["usable"] = False  # a run stopped, or cut short in the log
        elif line.startswith("  "):
            listing = line.strip()
            if mode == "before" and line != "  before: each folder empty":
                scenario["before"].append(listing)
            elif mode == "out" and listing != "(the folder is empty)":
                scenario["runs"][-1]["after"].append(listing)
    usable = []
    for scenario in found:
        files = scenario["before"] + [f for run in scenario["runs"] for f in run["after"]]
        small = all((match := FILE_LINE.match("  " + f)) and int(match.group(2)) <= 40 and
                    (match.group(3) is not None) for f in files)
        if scenario["usable"] and len(scenario["runs"]) == 2 and small and \
                not any(len(run["out"]) > 8 for run in scenario["runs"]):
            usable.append(scenario)
    return usable


def as_text(listing):
    """A file line of the tour, with its bytes as text too where they are text."""
    match = FILE_LINE.match("  " + listing)
    name, size, hex_bytes = match.group(1), match.group(2), (match.group(3) or "").split()
    data = bytes(int(b, 16) for b in hex_bytes)
    shown = f"<span class=code>{e(name)}</span>, {size} bytes"
    if hex_bytes:
        shown += ": <span class=code>" + " ".join(hex_bytes) + "</span>"
        if all(32 <= b < 127 or b in (10, 13) for b in data):
            shown += " (<span class=code>" + e(data.decode("ascii").replace("\r", "\\r").replace("\n", "\\n")) \
                + "</span>)"
    return shown


def printed(lines):
    """What a run printed, an empty line shown as one."""
    if not lines:
        return "(nothing)"
    return "\n".join(e(line) if line else "<span class=small>(an empty line)</span>" for line in lines)


def typed_of(run):
    return [found.group(2) for found in (re.match(r"^(Enter .*? => )(.*)$", line) for line in run["out"]) if found]


WORK_STYLE = """
@page { size: A4; margin: 14mm; }
body { font-family: "DejaVu Sans", sans-serif; font-size: 9.5pt; color: #111; }
h1 { font-size: 15pt; } h2 { font-size: 11pt; margin: 4mm 0 1mm 0; }
.task { break-inside: avoid; border-top: 1px solid #aaa; padding-top: 1mm; }
.code, pre { font-family: "DejaVu Sans Mono", monospace; font-size: 8.5pt; }
pre { background: #f4f4f4; padding: 1mm 2mm; margin: 1mm 0; white-space: pre-wrap; }
.answer { border: 1px dashed #999; height: 16mm; margin: 1mm 0 2mm 0; }
.small { font-size: 8pt; color: #444; }
"""


def worksheets(log, build_label):
    tasks = scenarios(log)
    work, key = [], []
    for number, scenario in enumerate(tasks, 1):
        naive, real = scenario["runs"]
        before = "".join(f"<li>{as_text(f)}</li>" for f in scenario["before"]) or "<li>nothing: an empty folder</li>"
        typed = typed_of(real)
        typed_text = (" Typed at its prompts: " + ", then ".join(f"<span class=code>{e(t)}</span>" for t in typed)
                      + ".") if typed else ""
        words = f" {e(scenario['words'])}" if scenario["words"] else ""
        heading = f"<h2>{number}. {e(scenario['pitfall'])}</h2><p>{e(scenario['title'])}.{words}</p>"
        asked = (f"<p>The folder holds:</p><ul>{before}</ul><p>Each program runs in a copy of that folder."
                 f"{typed_text}</p>")
        runs = []
        for label, run in (("the naive program", naive), ("the real program", real)):
            runs.append((label, run))
        work.append(f"<div class=task>{heading}{asked}" + "".join(
            f"<p>({letter}) <span class=code>{e(run['command'])}</span>, {label}: what does it print, and which "
            f"files does it leave, holding what?</p><div class=answer></div>"
            for letter, (label, run) in zip("ab", runs)) + "</div>")
        key.append(f"<div class=task><h2>{number}. {e(scenario['pitfall'])}</h2>" + "".join(
            f"<p>({letter}) <span class=code>{e(run['command'])}</span> prints:</p>"
            f"<pre>{printed(run['out'])}</pre>"
            f"<p>and leaves: " + ("; ".join(as_text(f) for f in run["after"]) or "no file") + ".</p>"
            for letter, (label, run) in zip("ab", runs)) + "</div>")
    intro = (f"<p class=small>From the guided tour's full run on {e(build_label)}: each task is one of its "
             "scenarios, a naive program of pitfalls/ beside the real one on the same files. Bytes are in "
             "hexadecimal; a point file holds 8 bytes a point, x then y, each low byte first.</p>")
    return (page("Worksheet: what does this print, what does this file hold",
                 "<h1>What does this print, what does this file hold?</h1>" + intro + "".join(work), WORK_STYLE),
            page("Answers: what does this print, what does this file hold",
                 "<h1>Answers</h1>" + intro + "".join(key), WORK_STYLE),
            len(tasks))


def to_pdf(chromium, html_file):
    pdf = html_file[:-len(".html")] + ".pdf"
    with tempfile.TemporaryDirectory() as profile:
        # As root, Chromium runs only without its sandbox; the profile is a scratch one.
        done = subprocess.run([chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-pdf-header-footer",
                               f"--user-data-dir={profile}", f"--print-to-pdf={pdf}",
                               "file://" + os.path.abspath(html_file)],
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=300)
    if done.returncode != 0 or not os.path.exists(pdf):
        sys.exit(f"handouts: chromium made no {pdf}:\n{done.stderr}")
    return pdf


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--top", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--tour", required=True)
    parser.add_argument("--emulator", action="append", default=[])
    parser.add_argument("--environment", action="append", default=[])
    parser.add_argument("--chromium", default="")
    parser.add_argument("--build-label", default="this build")
    arguments = parser.parse_args()
    os.makedirs(arguments.out, exist_ok=True)
    written = []

    path = os.path.join(arguments.out, "sheet.html")
    with open(path, "w", encoding="utf-8") as out:
        out.write(sheet(arguments.top))
    written.append(path)

    environment = dict(os.environ)
    environment.update(item.split("=", 1) for item in arguments.environment)
    tour = subprocess.run([*filter(None, arguments.emulator), os.path.abspath(arguments.tour), "full-tour"], cwd=arguments.out,
                          env=environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=1200)
    log = tour.stdout.decode("utf-8", "replace").replace("\r\n", "\n")
    if tour.returncode != 0:
        sys.exit(f"handouts: the tour failed:\n{log}")
    with open(os.path.join(arguments.out, "full-tour.log"), "w", encoding="utf-8") as out:
        out.write(log)
    work, key, count = worksheets(log, arguments.build_label)
    if count == 0:
        sys.exit("handouts: the full tour gave no scenario for the worksheet")
    for name, text in (("worksheet.html", work), ("answers.html", key)):
        path = os.path.join(arguments.out, name)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
        written.append(path)

    if arguments.chromium:
        written += [to_pdf(arguments.chromium, path) for path in list(written)]
    print(f"handouts: {count} worksheet tasks; written: " + ", ".join(os.path.relpath(p) for p in written))


if __name__ == "__main__":
    main()
