#!/usr/bin/python3
"""The desktop program as a user meets it: found through the accessibility bus, driven with the
real mouse and keyboard of an X display.

    e2e_desktop.py PROGRAM DEMO_GENERATOR

Loads a small demo practice into a database of the private test cluster (IZV_TEST_CLUSTER),
starts a private X server (Xvfb), a private session bus with its accessibility bus, and PROGRAM
against the practice. On the general-medicine visits panel, found by its caption, it types a
period into the date entries found by their labels (xdotool, digits and dots as a user types
them): an impossible day first, which the program must refuse with a message naming it and leave
as typed, then a real one. The report runs; its preview must open with the form's caption as its
title, and the page a screen reader reads must carry the typed dates. Every control of the window
and of the preview that is shown must have a name a screen reader can say.

Exit status 0 when every step held, 1 when one failed, 77 when a tool is missing. E2E_TIMEOUT sets
the seconds to wait for a window (120); E2E_DUMP=1 prints the program's accessibility tree when a
step fails.
"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

STEP_TIMEOUT = int(os.environ.get("E2E_TIMEOUT", "120"))  # seconds to wait for one window to appear; a loaded machine is slow
SKIP = 77

PANEL = "Извештај за посета на ординација за општа медицина"
FROM, TO = "01.01.2024", "30.09.2024"
IMPOSSIBLE = "31.09.2024"
WINDOW = "Статистички извештаи"

pyatspi = None  # imported once the private buses are there


class Failure(Exception):
    pass


def wait_for(what, find, timeout=STEP_TIMEOUT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = find()
        if found:
            return found
        time.sleep(0.3)
    raise Failure("gave up waiting for " + what)


# --- the accessibility tree ---------------------------------------------------------------

def children(node):
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:  # a node that went away meanwhile
        return []


def walk(node):
    yield node
    for child in children(node):
        if child is not None:
            yield from walk(child)


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def find(root, role, name=None):
    """The first shown node of the role (any role if None) and name under root, or None."""
    for node in walk(root):
        try:
            if (role is None or node.getRole() == role) and (name is None or node.name == name) and showing(node):
                return node
        except Exception:
            continue
    return None


def application(pid):
    for app in children(pyatspi.Registry.getDesktop(0)):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def main_window(app):
    # A top-level window's role depends on the window manager; without one it is a filler.
    return next((node for node in children(app) if node is not None and node.name == WINDOW and showing(node)), None)


def unnamed_controls(root):
    """The shown controls under root that a screen reader could not name."""
    roles = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_CHECK_BOX,
             pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_LIST, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_DOCUMENT_FRAME)
    found = []
    for node in walk(root):
        try:
            if node.getRole() in roles and showing(node) and not node.name.strip():
                parent = node.parent.name if node.parent is not None else ""
                found.append("%s in %r" % (node.getRoleName(), parent))
        except Exception:
            continue
    return found


def dump(root):
    for node in walk(root):
        try:
            print("  ", node.getRoleName(), repr(node.name), file=sys.stderr)
        except Exception:
            pass


# --- the real keyboard and mouse ---------------------------------------------------------------

def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def click(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(extents.x + extents.width // 2), str(extents.y + extents.height // 2))
    xdotool("click", "1")


def type_into(entry, text):
    click(entry)
    wait_for("the keyboard focus in %r" % entry.name, lambda: entry.getState().contains(pyatspi.STATE_FOCUSED))
    xdotool("key", "ctrl+a", "BackSpace")
    xdotool("type", "--delay", "40", text)
    wait_for("%r in %r" % (text, entry.name), lambda: text_of(entry) == text)


# --- the practice, the display and the buses ---------------------------------------------------

def postgres_bin():
    found = sorted(glob.glob("/usr/lib/postgresql/*/bin/psql"), key=lambda p: [int(x) for x in p.split("/")[4].split(".")])
    if not found:
        raise Failure("PostgreSQL's psql is not installed")
    return found[-1]


def load_practice(demo, scratch):
    cluster = os.environ.get("IZV_TEST_CLUSTER")
    if not cluster:
        raise Failure("IZV_TEST_CLUSTER is not set: run through ctest, which starts the private cluster")
    with open(os.path.join(cluster, "port")) as f:
        port = f.read().strip()
    psql = [postgres_bin(), "-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", "127.0.0.1", "-p", port, "-U", "postgres",
            "-d", "postgres"]
    psql += ["-c", "set client_min_messages = warning"]
    subprocess.run(psql + ["-c", "drop database if exists izv_e2e with (force)", "-c", "create database izv_e2e"],
                   check=True)
    subprocess.run([demo, "--host", "127.0.0.1", "--port", port, "--dbname", "izv_e2e", "--user", "postgres",
                    "--doctors", "2", "--persons", "300", "--visits", "3000", "--years", "1",
                    "--last-day", "2024-12-31"], check=True, stdout=subprocess.DEVNULL)
    config = os.path.join(scratch, "izvestai.ini")
    with open(config, "w", newline="") as f:
        f.write("[server]\r\nIP=127.0.0.1\r\nport=%s\r\ndatabase=izv_e2e\r\n" % port)

    def drop():
        subprocess.run(psql + ["-c", "drop database if exists izv_e2e with (force)"], check=False)
    return config, drop


def start_display(env):
    """A private X server on the first free display; its number once it accepts clients. It stays
    up when its last client leaves (a reset then would refuse the program's first connection)."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                               "-noreset"],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        server.kill()
        raise Failure("Xvfb did not start")
    return server, ":" + number


def start_session_bus(env):
    """A private session bus; the accessibility bus starts on it when the first client asks."""
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)
    address = bus.stdout.readline().strip()
    if not address:
        bus.kill()
        raise Failure("the session bus did not start")
    return bus, address


def start_private_desktop(scratch, processes):
    """A private X server and session bus, their processes appended to processes; this process
    then reaches their accessibility bus (pyatspi), and the returned environment starts the
    program on them with no settings of its own remembered."""
    global pyatspi
    env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "DBUS_", "AT_SPI", "WAYLAND"))}
    runtime = os.path.join(scratch, "runtime")
    os.mkdir(runtime, 0o700)
    env.update(XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(scratch, "config"), LANG="C.UTF-8",
               LC_ALL="C.UTF-8", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    server, display = start_display(env)
    processes.append(server)
    env["DISPLAY"] = display
    bus, address = start_session_bus(env)
    processes.append(bus)
    env["DBUS_SESSION_BUS_ADDRESS"] = address
    os.environ.update(DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=address, XDG_RUNTIME_DIR=runtime)
    import pyatspi as atspi  # reaches the accessibility bus through the session bus above
    pyatspi = atspi
    return env


def stop(process):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=20)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def missing_tools():
    missing = [tool for tool in ("Xvfb", "xdotool", "dbus-daemon") if shutil.which(tool) is None]
    if not os.path.exists("/usr/share/dbus-1/services/org.a11y.Bus.service"):
        missing.append("at-spi2-core")
    try:
        import gi  # noqa: F401
        gi.require_version("Atspi", "2.0")
    except (ImportError, ValueError):
        missing.append("python3-pyatspi")
    return missing


# --- the user's steps ----------------------------------------------------------------------

def use_the_window(program, config, env):
    desktop = subprocess.Popen([program, "--config", config], env=env)
    app = None
    try:
        app = wait_for("the program on the accessibility bus", lambda: application(desktop.pid))
        window = wait_for("the main window", lambda: main_window(app))
        panel = wait_for("the visits panel", lambda: find(window, pyatspi.ROLE_PANEL, PANEL))
        unnamed = unnamed_controls(window)
        if unnamed:
            raise Failure("controls of the main window without a name: " + ", ".join(unnamed))
        date_from = find(panel, pyatspi.ROLE_TEXT, "Датум од:")
        date_to = find(panel, pyatspi.ROLE_TEXT, "Датум до:")
        run = find(panel, pyatspi.ROLE_PUSH_BUTTON, "Извештај")
        if None in (date_from, date_to, run):
            raise Failure("the panel's date entries and its report button are not reachable by their names")

        # An impossible day is refused with a message that names it, and stays as typed.
        type_into(date_from, FROM)
        type_into(date_to, IMPOSSIBLE)
        click(run)
        refusal = wait_for("the refusal of " + IMPOSSIBLE,
                           lambda: find(app, pyatspi.ROLE_ALERT) or find(app, pyatspi.ROLE_DIALOG))
        said = [node.name or "" for node in walk(refusal)]
        if not any(IMPOSSIBLE in line for line in said):
            raise Failure("the refusal does not name %s: %r" % (IMPOSSIBLE, said))
        xdotool("key", "Return")
        wait_for("the refusal to close",
                 lambda: not find(app, pyatspi.ROLE_ALERT) and not find(app, pyatspi.ROLE_DIALOG))
        if (text_of(date_from), text_of(date_to)) != (FROM, IMPOSSIBLE):
            raise Failure("the refused period became %s to %s" % (text_of(date_from), text_of(date_to)))

        # A real period: Enter in the panel runs its report, and the preview shows that period.
        type_into(date_to, TO)
        xdotool("key", "Return")
        preview = wait_for("the report's preview", lambda: find(app, pyatspi.ROLE_DIALOG))
        title = preview.name or ""
        if "општа медицина" not in title:
            raise Failure("the preview's title is %r" % title)
        page = wait_for("the preview's page", lambda: find(preview, pyatspi.ROLE_DOCUMENT_FRAME))
        lines = text_of(page).splitlines()
        if FROM not in lines or TO not in lines:
            raise Failure("the form's period is not %s to %s; the page reads %r" % (FROM, TO, lines[:12]))
        unnamed = unnamed_controls(preview)
        if unnamed:
            raise Failure("controls of the preview without a name: " + ", ".join(unnamed))
        if (text_of(date_from), text_of(date_to)) != (FROM, TO):
            raise Failure("the period shown changed to %s to %s" % (text_of(date_from), text_of(date_to)))

        # The preview closes by its button, and the window is there to go on.
        click(wait_for("the preview's close button", lambda: find(preview, pyatspi.ROLE_PUSH_BUTTON, "Затвори")))
        wait_for("the preview to close", lambda: not find(app, pyatspi.ROLE_DIALOG))
        if desktop.poll() is not None or not main_window(app):
            raise Failure("the main window is gone after the preview closed")
        print("e2e: %s to %s typed, %s refused, the preview %r read the period back" %
              (FROM, TO, IMPOSSIBLE, title))
    except Failure:
        if app is not None and os.environ.get("E2E_DUMP"):
            dump(app)
        raise
    finally:
        stop(desktop)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, demo = sys.argv[1], sys.argv[2]
    missing = missing_tools()
    if missing:
        print("e2e: skipped, not installed: " + ", ".join(missing), file=sys.stderr)
        return SKIP

    processes = []
    drop = None
    with tempfile.TemporaryDirectory(prefix="izvestai-e2e-") as scratch:
        try:
            config, drop = load_practice(demo, scratch)
            env = start_private_desktop(scratch, processes)
            use_the_window(program, config, env)
            return 0
        except (Failure, subprocess.CalledProcessError) as e:
            print("e2e: " + str(e), file=sys.stderr)
            return 1
        finally:
            for process in reversed(processes):
                stop(process)
            if drop:
                drop()


if __name__ == "__main__":
    sys.exit(main())
