#!/usr/bin/env python3
"""tools/run-editor's arguments as the program gets them: run_editor_test.py SOURCE_DIR.

The real script runs in a copy of the tree whose build and Wine are stand-ins that record what
they were given, from a folder outside that tree.
"""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

RECORD_ARGUMENTS = """#!/usr/bin/env bash
root=$(cd "$(dirname "$0")/.." && pwd)
printf '%s\\0' "$@" > "$root/program-arguments"
screen=/tmp/.X11-unix/X${DISPLAY#:}
[ -S "$screen" ] && echo "$DISPLAY" > "$root/program-display"
exit 0
"""
DOES_NOTHING = "#!/usr/bin/env bash\nexit 0\n"


def write_script(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)
    path.chmod(0o755)


def wine_path(path):
    return "Z:" + str(path).replace("/", "\\")


def main():
    source = pathlib.Path(sys.argv[1])
    work = pathlib.Path(os.path.realpath(tempfile.mkdtemp(prefix="run-editor-")))
    try:
        return run_rows(source, work)
    finally:
        shutil.rmtree(work)


def run_rows(source, work):
    clone = work / "clone"
    write_script(clone / "tools/run-editor", (source / "tools/run-editor").read_text())
    write_script(clone / "tools/setup-debian", DOES_NOTHING)
    write_script(clone / "tools/wine-run", RECORD_ARGUMENTS)
    write_script(work / "bin/cmake", DOES_NOTHING)
    user = work / "user"
    (user / "sub").mkdir(parents=True)
    for name in ["notes.txt", "my notes.txt", "日本語 メモ.txt", "-notes.txt", "sub/l20.txt"]:
        (user / name).write_bytes(b"\x93\xfa\x96\x7b\x8c\xea\r\n")
    program = str(clone / "build/editor/dist/bin/VelinPad.exe")
    notes = wine_path(user / "notes.txt")
    every_dash = ["-l120.5", "-l7", "-ro", "-rw", "-wm", "-wn", "-ks", "-k8", "-nomru", "-lang=Perl5",
                  "-LANG=HTML40", "-unknown"]
    every_slash = ["/l120.5", "/L7", "/ro", "/RW", "/wm", "/Wn", "/ke", "/K7", "/nomru", "/lang=C++",
                   "/LANG=TEXT"]
    # (row, arguments, what the program gets)
    rows = [
        ("the README's example", ["-l10", "-ke", "notes.txt"], ["-l10", "-ke", notes]),
        ("a name from the caller's folder", ["notes.txt"], [notes]),
        ("a name through a subfolder and back", ["sub/../notes.txt"], [notes]),
        ("a name from the caller's parent folder", ["../user/sub/l20.txt"], [wine_path(user / "sub/l20.txt")]),
        ("an absolute name", [str(user / "notes.txt")], [notes]),
        ("an absolute name of a file that is not there", [str(user / "new.txt")], [wine_path(user / "new.txt")]),
        ("a name with a blank", ["my notes.txt"], [wine_path(user / "my notes.txt")]),
        ("a Japanese name with a blank", ["日本語 メモ.txt"], [wine_path(user / "日本語 メモ.txt")]),
        ("every '-' switch", every_dash + ["notes.txt"], every_dash + [notes]),
        ("every '/' switch", every_slash + ["notes.txt"], every_slash + [notes]),
        ("a '/' switch and an absolute name", ["/l20", str(user / "notes.txt")], ["/l20", notes]),
        ("a '/' switch alone", ["/ro"], ["/ro"]),
        ("a root folder's file that is no switch", ["/notes.txt"], ["Z:\\notes.txt"]),
        ("a root folder's file named like a switch", ["/./ro"], ["Z:\\ro"]),
        ("an absolute name whose first folder reads as a switch", ["/l20/notes.txt"], ["Z:\\l20\\notes.txt"]),
        ("a file named with a leading '-'", ["./-notes.txt"], [wine_path(user / "-notes.txt")]),
        ("no file", ["-wm"], ["-wm"]),
        ("nothing", [], []),
    ]
    environment = dict(os.environ, PATH=f"{work / 'bin'}:{os.environ['PATH']}", DISPLAY=":0",
                       VELIN_WINEPREFIX=str(work / "prefix"))
    failures = []
    for name, arguments, expected in rows:
        (clone / "program-arguments").unlink(missing_ok=True)
        done = subprocess.run([str(clone / "tools/run-editor")] + arguments, cwd=user, env=environment,
                              capture_output=True, text=True)
        recorded = (clone / "program-arguments").read_text().split("\0")[:-1] if done.returncode == 0 else None
        if recorded != [program] + expected:
            failures.append(f"{name}: {arguments} gave {recorded} (exit {done.returncode}: {done.stderr.strip()}),"
                            f" not {[program] + expected}")

    (clone / "program-arguments").unlink(missing_ok=True)
    done = subprocess.run([str(clone / "tools/run-editor"), "notes.txt", "-l10"], cwd=user, env=environment,
                          capture_output=True, text=True)
    if done.returncode == 0 or (clone / "program-arguments").exists() or "switches come first" not in done.stderr:
        failures.append(f"a switch after the file: exit {done.returncode}, {done.stderr.strip()!r}")

    failures += no_display_failures(clone, user, environment)
    for failure in failures:
        print(failure)
    if failures:
        return 1
    print(f"{len(rows) + 2} cases agree")
    return 0


def no_display_failures(clone, user, environment):
    """Without a display the program gets a virtual screen, named on start, that ends with it."""
    environment = dict(environment)
    del environment["DISPLAY"]
    done = subprocess.run([str(clone / "tools/run-editor"), "notes.txt"], cwd=user, env=environment,
                          capture_output=True, text=True)
    display_file = clone / "program-display"
    if done.returncode != 0 or not display_file.exists():
        return [f"no display: the program saw no screen (exit {done.returncode}: {done.stderr.strip()})"]
    display = display_file.read_text().strip()
    failures = []
    for told in [f"virtual screen {display} ", f"import -display {display} ", f"x11vnc -display {display} ",
                 "Ctrl+C"]:
        if told not in done.stderr:
            failures.append(f"no display: the start does not say {told!r}: {done.stderr!r}")
    screen = pathlib.Path(f"/tmp/.X11-unix/X{display[1:]}")
    deadline = time.monotonic() + 10
    while screen.exists() and time.monotonic() < deadline:
        time.sleep(0.1)
    if screen.exists():
        failures.append(f"no display: the virtual screen {display} outlives the program")
    return failures


if __name__ == "__main__":
    sys.exit(main())
