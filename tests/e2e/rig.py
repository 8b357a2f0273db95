"""The end-to-end rig: starts the program under Wine on an Xvfb display and in
a Wine prefix of its own, and drives it from outside as a user would.

    from rig import Rig, RigTestCase, main

    class Startup(RigTestCase):
        def test_new_course(self):
            r = self.rig
            r.start('/i')                       # zandrel.exe /i
            r.wait_frame()
            r.key('ctrl+n')
            r.wait_until(lambda: len(r.mdi_titles()) == 1)

    if __name__ == '__main__':
        main()

Each Rig has its own Xvfb, wineserver and prefix (a copy of a template
prefix made once per build folder), so tests run in parallel. Everything a
test leaves (the program's output, screenshots, the prefix) is kept in
BUILD/e2e/<test id>/ for a look afterwards. See tests/e2e/README.md.
"""

import contextlib
import fcntl
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD = os.path.abspath(os.environ.get('ZANDREL_BUILD') or os.path.join(SOURCE, 'build', 'win32'))
PROGRAM = os.path.join(BUILD, 'app', 'zandrel.exe')
TOOLS = os.path.join(BUILD, 'tests', 'e2e')
ZTEST = os.path.join(TOOLS, 'ztest.exe')
VUVDUMP = os.path.join(TOOLS, 'vuvdump.exe')
URLLOG = os.path.join(TOOLS, 'urllog.exe')
EXAMPLES = os.path.join(SOURCE, 'examples')

SETTINGS_KEY = r'HKCU\Software\Tavrin\Zandrel 3'
FRAME_CLASS = 'Zandrel 3'
ABOUT_CLASS = 'About Zandrel'
PALETTE_CLASS = 'Zandrel 3 shape toolbar'
COURSE_CLASS = 'CDocWindow'

# Hardlinked rather than copied from the template: the system's own files,
# which nothing in a test writes to.
_LINKED_DIRS = ('drive_c/windows/system32', 'drive_c/windows/winsxs', 'drive_c/windows/syswow64')


class RigError(AssertionError):
    """Something the rig was asked for did not happen."""


def winpath(path):
    """The Windows name of a Unix path (drive Z: is the Unix root)."""
    return 'Z:' + os.path.abspath(path).replace('/', '\\')


def wait_until(predicate, timeout=10.0, interval=0.05, message=None):
    """Calls predicate until it answers something true; returns that, or
    raises RigError after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise RigError(message or 'timed out after %.1f s waiting for %r' % (timeout, predicate))
        time.sleep(interval)


def wait_equal(getter, expected, timeout=10.0, interval=0.05):
    """Waits until getter() == expected; RigError with the last value otherwise."""
    seen = []

    def check():
        seen[:] = [getter()]
        return seen[0] == expected

    try:
        wait_until(check, timeout, interval)
    except RigError:
        raise RigError('after %.1f s still %r, not %r' % (timeout, seen[0] if seen else None, expected))
    return expected


def _fit_ratio(extent, view):
    """(device, logical) of a view in fit-all mode: the narrower of the two fits."""
    width, height = extent[2] - extent[0], extent[3] - extent[1]
    view_width, view_height = view[2] - view[0], view[3] - view[1]
    if width * view_height >= height * view_width:
        return view_width, width
    return view_height, height


def fit_all_point(extent, view, x, y):
    """The screen point where a view in fit-all mode shows the course point
    (x, y): extent is the course's (left, top, right, bottom) with borders
    and margin (the dump's "extent:" line), view the view's client
    rectangle on the screen (r.client_rect('view')). The content's top-left
    sits at the view's top-left."""
    num, den = _fit_ratio(extent, view)
    return view[0] + (x - extent[0]) * num // den, view[1] + (y - extent[1]) * num // den


def screen_to_course(extent, view, px, py):
    """The inverse of fit_all_point, for the course point under a click."""
    num, den = _fit_ratio(extent, view)
    return extent[0] + (px - view[0]) * den // num, extent[1] + (py - view[1]) * den // num


def extent_of(lines):
    """(left, top, right, bottom) from a dump's "extent:" line."""
    for line in lines:
        if line.startswith('extent: '):
            return tuple(int(v) for v in line.split()[1:])
    return None


def _split_fields(text):
    """The blank-separated words of a fields list; blanks in quotes stay."""
    words, word, quoted, escaped = [], '', False, False
    for c in text:
        if escaped:
            word += c
            escaped = False
        elif c == '\\' and quoted:
            word += c
            escaped = True
        elif c == '"':
            word += c
            quoted = not quoted
        elif c == ' ' and not quoted:
            words.append(word)
            word = ''
        else:
            word += c
    if word or words:
        words.append(word)
    return words


def parse_shapes(lines):
    """The shape lines of a vuvdump listing as dicts (see Rig.shapes)."""
    shapes = []
    quoted = r'"((?:[^"\\]|\\.)*)"'
    for line in lines:
        match = re.match(r'^shape (-?\d+) (-?\d+) (-?\d+) (-?\d+) colour=(\d+)(?: label=%s)?(?: name=%s)? fields=(.*)$'
                         % (quoted, quoted), line)
        if not match:
            continue
        kind, x, y, angle, colour, label, name, fields = match.groups()
        shapes.append({'type': int(kind), 'x': int(x), 'y': int(y), 'angle': int(angle), 'colour': int(colour),
                       'label': label, 'name': name, 'fields': _split_fields(fields)})
    return shapes


def _run_quiet(args, env, timeout, cwd=None):
    """Runs a command with its output through files: a Wine service that
    the command starts inherits its handles and would keep pipes open."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        try:
            code = subprocess.call(args, env=env, stdout=out, stderr=err, stdin=subprocess.DEVNULL,
                                   timeout=timeout, cwd=cwd)
        except subprocess.TimeoutExpired:
            raise RigError('%s took longer than %s s' % (' '.join(map(str, args)), timeout))
        out.seek(0)
        err.seek(0)
        return code, out.read().decode('utf-8', 'replace'), err.read().decode('utf-8', 'replace')


def _start_xvfb(width, height):
    read, write = os.pipe()
    process = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0', '%dx%dx24' % (width, height),
                                '-nolisten', 'tcp'], pass_fds=(write,), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    os.close(write)
    number = b''
    with os.fdopen(read, 'rb') as pipe:
        while not number.endswith(b'\n'):
            chunk = pipe.read(1)
            if not chunk:
                break
            number += chunk
    number = number.strip().decode()
    if not number:
        process.kill()
        raise RigError('Xvfb did not start')
    return process, ':' + number


def _base_env():
    env = dict(os.environ)
    for name in ('WINEPREFIX', 'DISPLAY', 'WINESERVER'):
        env.pop(name, None)
    env.update(WINEARCH='win32', WINEDEBUG='-all', LANG='en_US.UTF-8', LC_ALL='en_US.UTF-8',
               WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree=d;mshtml=d')
    return env


def _template_prefix(display):
    """The prefix every rig copies, made once per build folder: booted, with
    Arial mapped to its metric twin."""
    root = os.path.join(BUILD, 'e2e')
    os.makedirs(root, exist_ok=True)
    template = os.path.join(root, 'template-prefix')
    with open(os.path.join(root, 'template.lock'), 'w') as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if os.path.exists(os.path.join(template, '.ready')):
            return template
        shutil.rmtree(template, ignore_errors=True)
        env = _base_env()
        env.update(WINEPREFIX=template, DISPLAY=display)
        _run_quiet(['wineserver', '-p'], env, 60)
        try:
            code, out, err = _run_quiet(['wine', 'wineboot', '-i'], env, 240)
            if code:
                raise RigError('wineboot failed: ' + err[-2000:])
            for name, face in (('Arial', 'Liberation Sans'), ('Arial Bold', 'Liberation Sans Bold')):
                _run_quiet(['wine', 'reg', 'add', r'HKCU\Software\Wine\Fonts\Replacements', '/v', name,
                            '/t', 'REG_SZ', '/d', face, '/f'], env, 60)
            # Debian's Wine does not find its own fonts where it ships them;
            # the prefix's are found. Marlett draws the caption buttons.
            marlett = '/usr/share/wine/fonts/marlett.ttf'
            fonts = os.path.join(template, 'drive_c', 'windows', 'Fonts')
            if os.path.isfile(marlett) and os.path.isdir(fonts):
                shutil.copy2(marlett, os.path.join(fonts, 'marlett.ttf'))
        finally:
            _run_quiet(['wineserver', '-k'], env, 60)
            _run_quiet(['wineserver', '-w'], env, 60)
        open(os.path.join(template, '.ready'), 'w').close()
        return template


def _copy_prefix(template, prefix):
    shutil.rmtree(prefix, ignore_errors=True)

    def copy(source, target):
        relative = os.path.relpath(source, template)
        if relative.startswith(_LINKED_DIRS):
            os.link(source, target)
        else:
            shutil.copy2(source, target)

    shutil.copytree(template, prefix, symlinks=True, copy_function=copy)
    os.remove(os.path.join(prefix, '.ready'))


class Rig:
    """One display, one wineserver, one prefix, at most one running program."""

    def __init__(self, name, screen=(1024, 768), desktop=False):
        """name: a folder name for what the test leaves behind. screen: the
        Xvfb screen size, which is also the work area (there is no window
        manager, so no task bar). desktop: run every program in Wine's
        virtual desktop of the screen's size."""
        self.name = re.sub(r'[^A-Za-z0-9_.-]+', '_', name)
        self.folder = os.path.join(BUILD, 'e2e', self.name)
        self.shots = self.folder
        self.screen = screen
        self.process = None
        self._log = None
        self._xvfb = None
        # What an earlier run left would confuse this one (the browser's log).
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder, exist_ok=True)
        for tool in (ZTEST,):
            if not os.path.exists(tool):
                raise RigError('%s is not built (cmake --build %s)' % (tool, BUILD))
        try:
            self._xvfb, self.display = _start_xvfb(*screen)
            template = _template_prefix(self.display)
            self.prefix = os.path.join(self.folder, 'prefix')
            _copy_prefix(template, self.prefix)
            self.env = _base_env()
            self.env.update(WINEPREFIX=self.prefix, DISPLAY=self.display,
                            ZANDREL_URLLOG=self.win(os.path.join(self.folder, 'urllog.txt')))
            # One persistent server for the rig's life, so each program starts at once.
            _run_quiet(['wineserver', '-p'], self.env, 60)
            if desktop:
                size = '%dx%d' % screen
                self.reg_add(r'HKCU\Software\Wine\Explorer\Desktops', 'Default', size)
                self.reg_add(r'HKCU\Software\Wine\Explorer', 'Desktop', 'Default')
            # Wine's services start now, not inside the first timed step.
            self.wine('cmd', '/c', 'exit')
        except BaseException:
            self.close()
            raise

    # ---- life ----

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        """Ends the program, the wineserver and the display; keeps the folder
        but for the prefix (kept too with ZANDREL_E2E_KEEP=1)."""
        self.kill()
        if getattr(self, 'env', None):
            _run_quiet(['wineserver', '-k'], self.env, 30)
            if not os.environ.get('ZANDREL_E2E_KEEP'):
                _run_quiet(['wineserver', '-w'], self.env, 30)
                shutil.rmtree(self.prefix, ignore_errors=True)
            self.env = None
        if self._xvfb:
            self._xvfb.terminate()
            with contextlib.suppress(subprocess.TimeoutExpired):
                self._xvfb.wait(5)
            self._xvfb = None
        if self._log:
            self._log.close()
            self._log = None

    def wine(self, *args, timeout=60, check=True):
        """Runs a Windows program to its end; answers its stdout."""
        code, out, err = _run_quiet(['wine'] + [str(a) for a in args], self.env, timeout)
        if check and code:
            raise RigError('wine %s ended with %d: %s%s' % (' '.join(map(str, args)), code, out, err))
        return out

    def wine_rc(self, *args, timeout=60):
        """(exit code, stdout, stderr) of a Windows program run to its end."""
        return _run_quiet(['wine'] + [str(a) for a in args], self.env, timeout)

    def win(self, path):
        return winpath(path)

    def start(self, *args, program=PROGRAM, cwd=None):
        """Starts the program (zandrel.exe unless given; a name without a
        folder is one of Wine's own, e.g. 'notepad') with these arguments; Unix paths among them are the caller's to convert with
        win(). Does not wait for any window."""
        if self.process and self.process.poll() is None:
            raise RigError('the program is already running')
        if os.sep in program and not os.path.exists(program):
            raise RigError('%s is not built' % program)
        self._log = open(os.path.join(self.folder, 'program.log'), 'ab')
        self.process = subprocess.Popen(['wine', program] + [str(a) for a in args], env=self.env,
                                        stdout=self._log, stderr=self._log, stdin=subprocess.DEVNULL,
                                        cwd=cwd or self.folder)
        self.started = time.monotonic()
        return self.process

    def running(self):
        return self.process is not None and self.process.poll() is None

    def wait_exit(self, timeout=15):
        """Waits for the program to end; answers its exit code."""
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise RigError('the program did not end within %s s' % timeout)

    def kill(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            with contextlib.suppress(subprocess.TimeoutExpired):
                self.process.wait(10)

    # ---- ztest ----

    def ztest_rc(self, *args, timeout=60):
        """(exit code, stdout) of one ztest subcommand."""
        code, out, err = _run_quiet(['wine', ZTEST] + [str(a) for a in args], self.env, timeout)
        # Its lines end in "\n" alone; a clipboard text keeps its own ends.
        return code, out[:-1] if out.endswith('\n') else out

    def ztest(self, *args, timeout=60):
        """stdout of one ztest subcommand; RigError unless it answered 0."""
        code, out = self.ztest_rc(*args, timeout=timeout)
        if code:
            raise RigError('ztest %s answered %d: %s' % (' '.join(map(str, args)), code, out))
        return out

    def exists(self, spec):
        """Whether a visible window of the class (or ztest window name) is there now."""
        return self.ztest_rc('wait-class', spec, 0)[0] == 0

    def wait_window(self, spec, timeout=10):
        """Waits for a visible window (class or ztest window name); answers its handle."""
        code, out = self.ztest_rc('wait-class', spec, int(timeout * 1000), timeout=timeout + 30)
        if code:
            raise RigError('no visible %s within %s s' % (spec, timeout))
        return out

    def wait_gone(self, spec, timeout=10):
        code, out = self.ztest_rc('wait-gone', spec, int(timeout * 1000), timeout=timeout + 30)
        if code:
            raise RigError('%s still there after %s s' % (spec, timeout))

    def wait_frame(self, timeout=20):
        return self.wait_window('frame', timeout)

    def rect(self, spec='frame'):
        """(left, top, right, bottom) of a window on the screen."""
        return tuple(int(v) for v in self.ztest('winrect', spec).split())

    def client_rect(self, spec):
        return tuple(int(v) for v in self.ztest('clientrect', spec).split())

    def work_area(self):
        return tuple(int(v) for v in self.ztest('workarea').split())

    def placement(self, spec='frame'):
        """('normal'|'max'|'min', (left, top, right, bottom)). Under Wine the
        rectangle of another process's window is its current one, not the
        restored one: check geometry through what the program saves."""
        words = self.ztest('placement', spec).split()
        return words[0], tuple(int(v) for v in words[1:])

    def text(self, spec):
        return self.ztest('text', spec)

    def count(self, window_class):
        return int(self.ztest('count-class', window_class))

    def mdi_titles(self):
        """Titles of the course windows, the active one first; [] without an MDI client."""
        code, out = self.ztest_rc('mdi-titles')
        return out.split('\n') if code == 0 and out else []

    def cmd(self, command_id):
        """WM_COMMAND to the frame, as a menu item would send it."""
        self.ztest('cmd', command_id)

    def tool(self, command_id):
        """WM_COMMAND to the palette, as its button would send it."""
        self.ztest('tool', command_id)

    def tb_state(self, command_id, toolbar='toolbar'):
        """{'enabled', 'hidden', 'checked', 'pressed': bool}, or None when the
        toolbar has no such button. toolbar: 'toolbar' (the frame's visible
        one), 'palette-toolbar', or a handle."""
        code, out = self.ztest_rc('tb-state', command_id, toolbar)
        if out == 'missing':
            return None
        if code:
            raise RigError('tb-state %s %s: %s' % (command_id, toolbar, out))
        return {k: v == '1' for k, v in (w.split('=') for w in out.split()[1:])}

    def click_button_of(self, command_id, toolbar='toolbar', button=1):
        """A real click in the middle of a toolbar button (the palette's:
        toolbar='palette-toolbar')."""
        left, top, right, bottom = (int(v) for v in self.ztest('tb-rect', command_id, toolbar).split())
        self.click((left + right) // 2, (top + bottom) // 2, button)

    def minmax(self):
        """{'min': (w, h), 'max': (w, h), 'maxpos': (x, y)} from WM_GETMINMAXINFO."""
        w = self.ztest('minmax').split()
        return {'min': (int(w[1]), int(w[2])), 'max': (int(w[4]), int(w[5])), 'maxpos': (int(w[7]), int(w[8]))}

    def dialog(self, title='#32770', timeout=10):
        """Waits for a dialog by title or class; answers its handle."""
        code, out = self.ztest_rc('dlg-find', title, int(timeout * 1000), timeout=timeout + 30)
        if code:
            raise RigError('no dialog %s within %s s' % (title, timeout))
        return out.split('\t')[0]

    def dialog_controls(self, dialog='#32770'):
        """[{'id', 'class', 'text', 'enabled', 'checked', 'visible'}] of a dialog's controls."""
        controls = []
        for line in self.ztest('dlg-text', dialog).split('\n'):
            if not line:
                continue
            parts = line.split('\t')
            text = re.sub(r'\\(.)', lambda m: {'t': '\t', 'n': '\n', 'r': '\r'}.get(m.group(1), m.group(1)), parts[2])
            controls.append({'id': int(parts[0]), 'class': parts[1], 'text': text, 'enabled': parts[3] == '1',
                             'checked': None if parts[4] == '-' else int(parts[4]), 'visible': parts[5] == '1'})
        return controls

    def message_box(self, timeout=10):
        """Waits for a message box; answers its texts (its static controls) as one string."""
        self.dialog('#32770', timeout)
        return self.ztest('msgbox-text')

    def click_button(self, control_id, dialog='#32770'):
        self.ztest('dlg-click', control_id, dialog)

    def press(self, caption, dialog='#32770'):
        """Clicks a dialog's button by its caption ('OK', 'Cancel', 'No'),
        '&' ignored: the program's own dialogs number their controls
        themselves, so OK is not always id 1."""
        self.ztest('dlg-press', caption, dialog)

    def set_control(self, control_id, text, dialog='#32770'):
        self.ztest('dlg-set', control_id, text, dialog)

    def answer_file_dialog(self, path, timeout=10):
        """Fills an Open or Save As dialog with a path (Unix paths become
        Windows ones) and presses its OK; waits until it has gone."""
        handle = self.dialog('#32770', timeout)
        self.set_control(0x47C, self.win(path) if path.startswith('/') else path, handle)
        self.ztest('dlg-command', 1, handle)
        self.wait_gone(handle, timeout)

    def title(self):
        """The active course window's title, '' without one."""
        titles = self.mdi_titles()
        return titles[0] if titles else ''

    def focus_course(self):
        """The keyboard focus to the active course window's view, through X
        (so that real keys reach it) and then inside Wine."""
        self.focus('frame')
        self.ztest('focus-course')

    # ---- the registry ----

    def reg_query(self, key=SETTINGS_KEY, value=None):
        """A key's values as {name: str | int} (DWORDs as int), or one value,
        None when missing. Reads the prefix through `wine reg query`."""
        args = ['reg', 'query', key] + (['/v', value] if value is not None else [])
        code, out, err = _run_quiet(['wine'] + args, self.env, 60)
        if code:
            return None if value is not None else {}
        values = {}
        for line in out.replace('\r', '').split('\n'):
            match = re.match(r'^    (.*?)    (REG_\w+)    ?(.*)$', line)
            if not match:
                continue
            name, kind, data = match.groups()
            if kind == 'REG_DWORD':
                data = int(data, 16)
                if data >= 1 << 31:
                    data -= 1 << 32
            values['' if name == '(Default)' else name] = data
        if value is not None:
            return values.get(value)
        return values

    def reg_add(self, key, value, data, kind=None):
        """Writes one value; ints go in as REG_DWORD, text as REG_SZ."""
        if kind is None:
            kind = 'REG_DWORD' if isinstance(data, int) else 'REG_SZ'
        if kind == 'REG_DWORD':
            data = str(data & 0xFFFFFFFF)
        args = ['reg', 'add', key, '/t', kind, '/d', str(data), '/f']
        args[3:3] = ['/ve'] if value == '' else ['/v', value]
        self.wine(*args)

    def reg_delete(self, key, value=None):
        args = ['reg', 'delete', key, '/f'] + (['/v', value] if value is not None else [])
        self.wine(*args, check=False)

    # ---- files ----

    def dump(self, path):
        """vuvdump's lines for a course file (a Unix path)."""
        code, out, err = _run_quiet(['wine', VUVDUMP, self.win(path)], self.env, 60)
        if code:
            raise RigError('vuvdump %s answered %d: %s%s' % (path, code, out, err))
        return out.rstrip('\n').split('\n')

    def shapes(self, path):
        """The shape lines of dump(path) as dicts: type, x, y, angle, colour,
        label (or None), fields (a list of words) and name."""
        return parse_shapes(self.dump(path))

    def file(self, name):
        """A path in the test's folder."""
        return os.path.join(self.folder, name)

    def urllog(self):
        """The lines the stand-in browser wrote (see register_urllog)."""
        path = self.file('urllog.txt')
        if not os.path.exists(path):
            return []
        with open(path, encoding='utf-8') as log:
            return [line.rstrip('\n') for line in log]

    def register_urllog(self, extensions=('.html', '.htm'), schemes=('http', 'https', 'mailto')):
        """Makes urllog.exe the program that opens web and help pages in the prefix."""
        command = '"%s" "%%1"' % self.win(URLLOG)
        self.reg_add(r'HKCR\htmlfile\shell\open\command', '', command)
        for extension in extensions:
            self.reg_add('HKCR\\' + extension, '', 'htmlfile')
        for scheme in schemes:
            self.reg_add('HKCR\\' + scheme, 'URL Protocol', '')
            self.reg_add('HKCR\\%s\\shell\\open\\command' % scheme, '', command)

    # ---- real input through X ----

    def xdotool(self, *args, timeout=30):
        code, out, err = _run_quiet(['xdotool'] + [str(a) for a in args], self.env, timeout)
        if code:
            raise RigError('xdotool %s: %s' % (' '.join(map(str, args)), err))
        return out.strip()

    def xid(self, spec='frame'):
        """The X window Wine made for the window's top-level window."""
        return self.ztest('xid', spec)

    def focus(self, spec=None):
        """X input focus to the window's top-level window (never
        windowactivate: there is no window manager). Without a spec the
        foreground window keeps it (a dialog before its frame), else the frame."""
        if spec is None:
            spec = 'foreground' if self.ztest_rc('xid', 'foreground')[0] == 0 else 'frame'
        self.xdotool('windowfocus', '--sync', self.xid(spec))

    def key(self, *keys, spec=None):
        """Real keystrokes, xdotool names: key('ctrl+n'), key('alt+question'),
        key('Delete'), to the focused window of spec's top-level window."""
        self.focus(spec)
        self.xdotool('key', '--delay', 40, *keys)

    def type(self, text, spec=None):
        self.focus(spec)
        self.xdotool('type', '--delay', 40, text)

    def move_mouse(self, x, y):
        self.xdotool('mousemove', '--sync', x, y)

    def click(self, x, y, button=1, repeat=1):
        """A click at a screen point (screen = Win32 screen coordinates)."""
        self.xdotool('mousemove', '--sync', x, y, 'click', '--repeat', repeat, button)

    def drag(self, x1, y1, x2, y2, button=1, steps=8):
        args = ['mousemove', '--sync', x1, y1, 'mousedown', button]
        for i in range(1, steps + 1):
            args += ['mousemove', '--sync', x1 + (x2 - x1) * i // steps, y1 + (y2 - y1) * i // steps]
        args += ['mouseup', button]
        self.xdotool(*args)

    def click_in(self, spec, dx, dy, button=1):
        """A click at (dx, dy) from the top left of a window's client area."""
        left, top = self.client_rect(spec)[:2]
        self.click(left + dx, top + dy, button)

    # ---- pictures ----

    def screenshot(self, name, spec=None, settle=3.0):
        """The whole screen (or one window's rectangle) as NAME.png in the
        test's folder; answers the path. Waits (up to settle seconds) until
        two pictures in a row agree, so that no repaint is caught halfway."""
        path = os.path.join(self.shots, name if name.endswith('.png') else name + '.png')
        args = ['import', '-display', self.display, '-window', 'root']
        if spec is not None:
            left, top, right, bottom = self.rect(spec)
            args += ['-crop', '%dx%d+%d+%d' % (right - left, bottom - top, left, top), '+repage']
        deadline = time.monotonic() + settle
        last = None
        while True:
            code, out, err = _run_quiet(args + [path], self.env, 60)
            if code:
                raise RigError('import failed: ' + err)
            code, signature, err = _run_quiet(['identify', '-format', '%#', path], self.env, 60)
            if signature == last or time.monotonic() >= deadline:
                return path
            last = signature
            time.sleep(0.1)


class RigTestCase(unittest.TestCase):
    """A test case with a fresh rig per test (self.rig); the screen as the
    test left it is kept as last.png beside the program's output."""

    screen = (1024, 768)
    desktop = False

    def setUp(self):
        script = os.path.splitext(os.path.basename(sys.modules[type(self).__module__].__file__))[0]
        self.rig = Rig('%s.%s.%s' % (script, type(self).__name__, self._testMethodName),
                       screen=self.screen, desktop=self.desktop)
        self.addCleanup(self.rig.close)

    def tearDown(self):
        # The screen as the test left it, for a look after a failure.
        with contextlib.suppress(Exception):
            self.rig.screenshot('last')


def main():
    """unittest's main, with the rig's folder printed for a failed run."""
    program = unittest.main(exit=False, verbosity=2)
    if not program.result.wasSuccessful():
        print('what the tests left: %s' % os.path.join(BUILD, 'e2e'), file=sys.stderr)
        sys.exit(1)
    sys.exit(0)
