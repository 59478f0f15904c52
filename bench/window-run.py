#!/usr/bin/python3
"""A long visits form from the desktop program's window, measured as a user meets it.

    window-run.py PROGRAM CONFIG [FROM TO]

PROGRAM runs against the practice that CONFIG names (a large one: the benchmark's 10 million
visits) under a private X server and accessibility bus, as the end-to-end test runs it. The
general-medicine visits panel gets the period FROM to TO (dd.MM.yyyy; default the five years
01.01.2022 to 31.12.2026), typed with real keys, and runs twice:

  1. to the end: the seconds until the preview opens, the progress the bar showed, and how
     quickly the window answered meanwhile (a request through the accessibility bus, which the
     window's thread serves, every 0.1 s: median and longest wait); then the seconds until the
     account beside the form is in;
  2. cancelled at a tenth of the way: the seconds from the click on Cancel until the server runs
     no statement for the program (pg_stat_activity), whether a preview opened, and whether the
     panel's button is usable again.

Prints the figures and the load average. Nothing here is a test: the figures depend on the
machine and its load.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # nothing left beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "app"))
import e2e_desktop as e2e  # noqa: E402

PANEL = "Извештај за посета на ординација за општа медицина"


def read_config(path):
    values = {}
    with open(path, newline="") as f:
        for line in f:
            if "=" in line:
                key, value = line.strip().split("=", 1)
                values[key.lower()] = value
    return values


def active_statements(config):
    """The statements the server runs for the practice's database now, besides this count's."""
    sql = ("select count(*) from pg_stat_activity where datname = '%s' and state = 'active' "
           "and pid <> pg_backend_pid()" % config.get("database", "sorvana").replace("'", "''"))
    out = subprocess.run([e2e.postgres_bin(), "-X", "-At", "-h", config.get("ip", "127.0.0.1"), "-p",
                          config.get("port", "5432"), "-U", "postgres", "-d", "postgres", "-c", sql],
                         check=True, capture_output=True, text=True).stdout
    return int(out.strip())


def probe(node):
    """Seconds the window's thread took to answer one accessibility request."""
    start = time.monotonic()
    node.getState()
    node.queryValue().currentValue
    return time.monotonic() - start


def measure(program, config_path, period, env):
    pyatspi = e2e.pyatspi
    config = read_config(config_path)
    desktop = subprocess.Popen([program, "--config", config_path], env=env)
    try:
        app = e2e.wait_for("the program", lambda: e2e.application(desktop.pid))
        window = e2e.wait_for("the main window", lambda: e2e.main_window(app))
        panel = e2e.wait_for("the visits panel", lambda: e2e.find(window, pyatspi.ROLE_PANEL, PANEL))
        date_from = e2e.find(panel, pyatspi.ROLE_TEXT, "Датум од:")
        date_to = e2e.find(panel, pyatspi.ROLE_TEXT, "Датум до:")
        run = e2e.find(panel, pyatspi.ROLE_PUSH_BUTTON, "Извештај")
        bar = next(node for node in e2e.walk(panel) if node.getRole() == pyatspi.ROLE_PROGRESS_BAR)
        e2e.type_into(date_from, period[0])
        e2e.type_into(date_to, period[1])

        # 1. To the end.
        print("load average before: %.2f %.2f %.2f" % os.getloadavg())
        e2e.click(run)
        start = time.monotonic()
        waits, shown = [], []
        preview = None
        while preview is None:
            waits.append(probe(bar))
            if e2e.showing(bar):
                value = bar.queryValue()
                if value.maximumValue > 0:
                    shown.append((time.monotonic() - start, value.currentValue / value.maximumValue,
                                  bar.description))
            preview = e2e.find(app, pyatspi.ROLE_DIALOG)
            time.sleep(0.1)
        took = time.monotonic() - start
        print("run to the end: %.1f s until the preview opened (includes the polling's own reads)" % took)
        if shown:
            print("  progress shown from %.1f s: %s" % (shown[0][0], ", ".join(
                "%.0f%% at %.1f s (%s)" % (share * 100, at, read) for at, share, read in shown[::max(1, len(shown) // 10)])))
            print("  last shown: %.0f%% at %.1f s (%s)" % (shown[-1][1] * 100, shown[-1][0], shown[-1][2]))
        else:
            print("  no progress shown")
        print("  window answered in median %.0f ms, longest %.0f ms, over %d requests" % (
            statistics.median(waits) * 1000, max(waits) * 1000, len(waits)))
        # The account beside the form is read once the preview shows it: its bar goes when it is in.
        e2e.wait_for("the account beside the form", lambda: not any(
            node.getRole() == pyatspi.ROLE_PROGRESS_BAR for node in e2e.walk(preview)), timeout=900)
        print("  the account beside the form %.1f s after the preview opened" % (time.monotonic() - start - took))
        print("load average after: %.2f %.2f %.2f" % os.getloadavg())
        e2e.click(e2e.find(preview, pyatspi.ROLE_PUSH_BUTTON, "Затвори"))
        e2e.wait_for("the preview to close", lambda: not e2e.find(app, pyatspi.ROLE_DIALOG))

        # 2. Cancelled at a tenth.
        e2e.wait_for("the button", lambda: run.getState().contains(pyatspi.STATE_ENABLED))
        e2e.click(run)
        e2e.wait_for("a tenth of the visits read", lambda: e2e.showing(bar) and bar.queryValue().maximumValue > 0 and
                     bar.queryValue().currentValue >= bar.queryValue().maximumValue / 10, timeout=600)
        running = active_statements(config)
        cancel = e2e.find(panel, pyatspi.ROLE_PUSH_BUTTON, "Откажи го извештајот")
        e2e.click(cancel)
        clicked = time.monotonic()
        e2e.wait_for("the server's statement to end", lambda: active_statements(config) == 0, timeout=120)
        ended = time.monotonic() - clicked
        e2e.wait_for("the button to be usable", lambda: run.getState().contains(pyatspi.STATE_ENABLED), timeout=60)
        usable = time.monotonic() - clicked
        time.sleep(2)
        opened = e2e.find(app, pyatspi.ROLE_DIALOG) is not None
        print("cancel at a tenth: %d statement(s) of the server running before the click; none %.2f s after it; "
              "the button usable after %.2f s; a preview %s" % (running, ended, usable,
                                                                 "opened" if opened else "did not open"))
    finally:
        e2e.stop(desktop)


def main():
    if len(sys.argv) not in (3, 5):
        print(__doc__, file=sys.stderr)
        return 2
    program, config = sys.argv[1], os.path.abspath(sys.argv[2])
    period = tuple(sys.argv[3:5]) or ("01.01.2022", "31.12.2026")
    processes = []
    with tempfile.TemporaryDirectory(prefix="izvestai-window-run-") as scratch:
        try:
            env = e2e.start_private_desktop(scratch, processes)
            measure(program, config, period, env)
            return 0
        except e2e.Failure as e:
            print("window-run: " + str(e), file=sys.stderr)
            return 1
        finally:
            for process in reversed(processes):
                e2e.stop(process)


if __name__ == "__main__":
    sys.exit(main())
