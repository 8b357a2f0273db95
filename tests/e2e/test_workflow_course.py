"""A judge's evening on the real program: a first start, a whole course drawn
with the palette and the mouse, saved, closed and found again three ways,
and an exit with unsaved work. Only real keys and clicks reach the program;
what it saved is read back with the dump tool."""
import os
import shutil
import subprocess

from rig import ABOUT_CLASS, EXAMPLES, PROGRAM, SETTINGS_KEY, RigTestCase, main, parse_shapes, wait_equal, wait_until

PALETTE = 'palette-toolbar'
# The standard course: (palette button, dump type id), in placing order.
OBSTACLES = [
    (2526, 260), (2526, 260), (2528, 150), (2512, 340), (2444, 10), (2526, 260), (2530, 20),
    (2460, 100), (2520, 370), (2496, 250), (2506, 300), (2510, 320), (2526, 260), (2512, 340),
    (2532, 330), (2526, 260), (2528, 150), (2526, 260),
]
TOOL_OBSTACLE_NUMBER = 2486
TOOL_DOG_PATH = 2458
TOOL_HANDLER_PATH = 2466
TOOL_START_FINISH = 2498
TOOL_MEASURING_LINE = 2500
TOOL_TEXT = 2508
CMD_CLOSE, CMD_SAVE_AS, CMD_EXIT, CMD_RECENT_1 = 2057, 2061, 2076, 2078
CMD_UNDO, CMD_REDO = 2097, 2100


def path_nodes(shapes):
    """The course points of the dog path's nodes, in order."""
    path = [s for s in shapes if s['type'] == 90][0]
    return [tuple(int(v) for v in f[2:-1].split(',')) for f in path['fields'] if f.startswith('p(')]


def node_at(nodes, jump):
    """The nodes that lie in the opening of the jump at that point: on its
    bars' line, within the width of the jump."""
    return [(x, y) for x, y in nodes if abs(x - jump[0]) <= 300 and abs(y - jump[1]) <= 30]


def without_path_origin(shapes):
    """The shapes with the dog path's origin left out: every move of a
    selection carries the path's origin along, while its nodes stay absolute
    and each decides for itself whether it follows."""
    return [dict(s, x=None, y=None) if s['type'] == 90 else s for s in shapes]


def grid_points(view, count, columns=6):
    """Points spread over the view's client area, row by row."""
    left, top, right, bottom = view
    step_x, step_y = (right - left) // (columns + 1), (bottom - top) // 5
    return [(left + step_x * (1 + i % columns), top + step_y * (1 + i // columns)) for i in range(count)]


class Workflows(RigTestCase):
    desktop = True

    def start_with_course(self, *args):
        r = self.rig
        r.start(*args)
        r.wait_frame()
        wait_until(lambda: not r.exists(ABOUT_CLASS), 5)
        wait_until(lambda: r.mdi_titles())

    def place(self, tool, x, y):
        r = self.rig
        self.choose(tool)
        before = r.title()
        r.click(x, y)
        # Every placement marks the course changed and hands the tool back.
        wait_until(lambda: not r.tb_state(tool, PALETTE)['checked'])
        return before

    def choose(self, tool):
        r = self.rig
        r.click_button_of(tool, PALETTE)
        # Kinds whose properties are shown when the tool is chosen: taken as proposed.
        if wait_until(lambda: 'dialog' if r.exists('dialog') else r.tb_state(tool, PALETTE)['checked']) == 'dialog':
            ok = lambda: [c for c in r.dialog_controls() if c['text'] == 'OK'][0]
            # A text's OK waits for its words, typed into the focused editor.
            if not ok()['enabled']:
                r.type('Standard')
                wait_until(lambda: ok()['enabled'])
            r.ztest('dlg-command', ok()['id'])
            r.wait_gone('dialog')
        wait_until(lambda: r.tb_state(tool, PALETTE)['checked'])

    def save_as(self, path):
        r = self.rig
        r.cmd(CMD_SAVE_AS)
        r.answer_file_dialog(path)
        wait_until(lambda: os.path.exists(path) and not r.title().endswith('*'))
        return r.dump(path)

    def open_properties(self, x, y, way):
        """The properties dialog of the obstacle at (x, y), through its context
        menu or the Edit menu, each picked with the mouse and the arrow keys."""
        r = self.rig
        if way == 'context menu':
            r.click(x, y, button=3)
            steps = 6       # Cut, Copy, Copy as Picture, Paste, Delete, then Properties
        else:
            r.click(x, y)
            left, top = r.rect('frame')[:2]
            r.click(left + 47, top + 33)        # "Edit" on the menu bar
            steps = 11      # Undo, Redo, Cut, Copy, Copy as Picture, Copy Equipment List,
                            # Paste, Delete, Select All, Select by Kind, then Properties
        r.ztest('wait-class', '#32768')
        r.key(*['Down'] * steps, 'Return')
        return r.dialog()

    def click_control(self, dialog, caption):
        """A real click in the middle of the dialog's control of that caption
        ("&" ignored); answers its id."""
        r = self.rig
        found = [c for c in r.dialog_controls(dialog) if c['text'].replace('&', '') == caption]
        self.assertTrue(found, (caption, r.dialog_controls(dialog)))
        r.click(*self.centre(r.rect('%s#%d' % (dialog, found[0]['id']))))
        return found[0]['id']

    def retype(self, dialog, label, text):
        """The edit that follows the label, its text replaced by typing."""
        r = self.rig
        controls = r.dialog_controls(dialog)
        at = [i for i, c in enumerate(controls) if c['text'].replace('&', '') == label][0]
        edit = [c for c in controls[at + 1:] if c['class'] == 'Edit'][0]['id']
        wait_until(lambda: [c for c in r.dialog_controls(dialog) if c['id'] == edit][0]['enabled'])
        r.click(*self.centre(r.rect('%s#%d' % (dialog, edit))))
        r.key('End', 'shift+Home')
        r.type(text)
        wait_equal(lambda: r.text('%s#%d' % (dialog, edit)), text)

    def press_ok(self, dialog):
        self.click_control(dialog, 'OK')
        self.rig.wait_gone(dialog)

    def test_first_start_on_a_fresh_prefix(self):
        r = self.rig
        r.start()
        r.wait_window(ABOUT_CLASS, 10)
        r.screenshot('1-splash', settle=0.3)
        r.wait_gone(ABOUT_CLASS, 5)
        r.wait_frame()
        wait_equal(r.mdi_titles, ['Untitled 1'])
        r.screenshot('1-frame')
        # Nothing is written while the program merely runs.
        self.assertEqual(r.reg_query(SETTINGS_KEY), {})
        r.cmd(CMD_CLOSE)
        wait_equal(r.mdi_titles, [])
        # Without a course the palette is greyed: its list and its buttons.
        wait_equal(lambda: r.ztest_rc('enabled', 'combo'), (1, '0'))
        self.assertFalse(r.tb_state(2444, PALETTE)['enabled'])
        r.screenshot('1-no-course')
        r.cmd(CMD_EXIT)
        self.assertEqual(r.wait_exit(), 0)
        written = r.reg_query(SETTINGS_KEY)
        self.assertTrue({'MDIleft', 'MDItop', 'MDIwidth', 'MDIheight'} <= set(written), written)
        # The program's settings live under its own key and nowhere else of its maker's.
        code, out, err = r.wine_rc('reg', 'query', r'HKCU\Software\Tavrin')
        subkeys = [line.strip() for line in out.replace('\r', '').split('\n') if line.strip().startswith('HKEY')]
        self.assertEqual([k.split('\\')[-1] for k in subkeys], ['Zandrel 3'], out)

    def test_a_standard_course_drawn_saved_and_found_again(self):
        r = self.rig
        self.start_with_course()
        # As the README's first course: File > New by its key (in place of the
        # course the program starts with), then the organisation in the
        # palette's list, by the keyboard.
        r.cmd(CMD_CLOSE)
        wait_equal(r.mdi_titles, [])
        r.key('ctrl+n')
        wait_until(lambda: len(r.mdi_titles()) == 1)
        r.click(*self.centre(r.rect('combo')))
        r.key('Down', 'Return')
        view = r.client_rect('view')
        points = grid_points(view, len(OBSTACLES) + 1)
        for (tool, kind), (x, y) in zip(OBSTACLES, points):
            self.place(tool, x, y)
        self.choose(TOOL_START_FINISH)
        r.drag(points[18][0] - 40, points[18][1], points[18][0] + 40, points[18][1])
        placed = parse_shapes(self.save_as(r.file('placed.vuv')))
        # Contact obstacles are drawn beneath the rest, so compare as sets of kinds.
        self.assertEqual(sorted(s['type'] for s in placed), sorted([110] + [k for t, k in OBSTACLES]))
        # The seesaw picked with the arrow, turned by 15 degrees and nudged.
        r.click(*points[9])
        r.focus_course()
        r.key('bracketright', 'bracketright', 'bracketleft', 'Right', 'Right', 'Down')
        r.screenshot('2-placed')
        turned = parse_shapes(self.save_as(r.file('turned.vuv')))
        changed = [(b['type'], b['x'] - a['x'], b['y'] - a['y'], b['angle'] - a['angle'])
                   for a, b in zip(placed, turned) if a != b]
        # ] ] [ turns by 15 degrees; two steps right and one down, 120 units each.
        self.assertEqual(changed, [(250, 240, 120, 15)])
        # Course units a pixel of the view: the first two jumps stand one grid step apart.
        jumps = [s for s in placed if s['type'] == 260]
        scale = (jumps[1]['x'] - jumps[0]['x']) / (points[1][0] - points[0][0])

        # Three obstacles' properties changed in their dialogs: the first
        # jump's width and the first tunnel's bend through the context menu,
        # the table's colour through the Edit menu and the colour picker.
        dialog = self.open_properties(*points[0], 'context menu')
        self.retype(dialog, 'Width between posts:', "5'")
        r.screenshot('2-jump-properties')
        self.press_ok(dialog)
        dialog = self.open_properties(*points[3], 'context menu')
        self.click_control(dialog, 'Fixed bend (degrees):')
        self.retype(dialog, 'Fixed bend (degrees):', '90')
        r.screenshot('2-tunnel-properties')
        self.press_ok(dialog)
        dialog = self.open_properties(*points[10], 'Edit menu')
        self.click_control(dialog, 'Color...')
        picker = r.dialog('Color')
        grid = [c for c in r.dialog_controls(picker) if c['class'] == 'CPanel'][0]
        left, top = r.rect('%s#%d' % (picker, grid['id']))[:2]
        r.click(left + 89, top + 11)            # the fifth swatch of the top row: red
        wait_equal(lambda: [c['text'] for c in r.dialog_controls(picker) if c['class'] == 'Static'][1::2],
                   ['255', '0', '0'])
        r.screenshot('2-colour-picker')
        self.press_ok(picker)
        self.press_ok(dialog)
        edited = parse_shapes(self.save_as(r.file('edited.vuv')))
        changed = [(a['type'], b['fields'], b['colour']) for a, b in zip(turned, edited) if a != b]
        table = [s for s in edited if s['type'] == 300][0]
        self.assertNotEqual(table['colour'], 0)
        self.assertEqual(changed, [(260, ['i16:600', 'i16:240'], 0),
                                   (340, ['i16:1800', 'i16:90'], 0),
                                   (300, table['fields'], table['colour'])])

        # Numbers beside the first six; the two paths, a measuring line and
        # a text.
        for x, y in points[:6]:
            self.place(TOOL_OBSTACLE_NUMBER, x + 15, y - 20)
        # The dog's path up the first column, across the bars of its three
        # jumps (the spread jump is taken upwards, its one way).
        first = [s for s in edited if s['type'] == 260][0]
        column = [(s['x'], s['y']) for s in edited if s['type'] in (260, 20) and s['x'] == first['x']]
        self.choose(TOOL_DOG_PATH)
        r.drag(points[12][0], points[12][1] + 40, points[0][0], points[0][1] - 60, steps=24)
        self.choose(TOOL_HANDLER_PATH)
        r.drag(points[0][0], points[0][1] + 40, points[5][0], points[5][1] + 60)
        self.choose(TOOL_MEASURING_LINE)
        r.drag(points[6][0], points[6][1] + 40, points[8][0], points[8][1] + 40)
        self.choose(TOOL_TEXT)
        r.click(points[12][0], points[12][1] + 60)
        r.screenshot('3-paths')
        pathed = parse_shapes(self.save_as(r.file('paths.vuv')))
        kinds = [s['type'] for s in pathed]
        self.assertEqual([kinds.count(k) for k in (190, 90, 140, 270, 310)], [6, 1, 1, 1, 1])
        self.assertEqual(len(column), 3, column)
        for jump in column:
            self.assertTrue(node_at(path_nodes(pathed), jump), (jump, path_nodes(pathed)))

        # The tyre, away from the path, dragged down by 60 pixels: it moves
        # alone, and the path keeps every node where it was.
        r.drag(points[11][0], points[11][1], points[11][0], points[11][1] + 60)
        wait_until(lambda: r.title().endswith('*'))
        moved = parse_shapes(self.save_as(r.file('moved.vuv')))
        changed = [(a['type'], b['x'] - a['x'], b['y'] - a['y'])
                   for a, b in zip(without_path_origin(pathed), without_path_origin(moved)) if a != b]
        self.assertEqual([c[:2] for c in changed], [(320, 0)], changed)
        self.assertAlmostEqual(changed[0][2], 60 * scale, delta=scale)
        r.screenshot('3-tyre-moved')

        # The middle jump of the path dragged aside by its left wing: the
        # path's node in its opening goes with it; the path is fitted through
        # the three openings again, and those of the other two jumps, which
        # stay, still hold a node each.
        r.drag(points[6][0] - 20, points[6][1], points[6][0] - 50, points[6][1])
        wait_until(lambda: r.title().endswith('*'))
        followed = parse_shapes(self.save_as(r.file('course.vuv')))
        r.screenshot('3-jump-moved')
        changed = [(a['type'], b['x'] - a['x'], b['y'] - a['y']) for a, b in zip(moved, followed)
                   if a != b and a['type'] != 90]
        self.assertEqual([(c[0], c[2]) for c in changed], [(20, 0)], changed)
        shift = changed[0][1]
        self.assertAlmostEqual(shift, -30 * scale, delta=scale)
        bottom, middle, top = sorted(column, key=lambda p: -p[1])
        nodes = path_nodes(followed)
        self.assertTrue(node_at(nodes, (middle[0] + shift, middle[1])), nodes)
        self.assertFalse(node_at(nodes, middle), nodes)
        for jump in (top, bottom):
            self.assertEqual(len(node_at(nodes, jump)), 1, (jump, nodes))

        # Closed, then found again three ways, each time as saved.
        saved = r.dump(r.file('course.vuv'))
        for way in ('recent', 'open dialog', 'second instance'):
            with self.subTest(way):
                r.cmd(CMD_CLOSE)
                wait_equal(r.mdi_titles, [])
                if way == 'recent':
                    r.key('alt+f', '1')
                elif way == 'open dialog':
                    r.key('ctrl+o')
                    r.answer_file_dialog(r.file('course.vuv'))
                else:
                    second = subprocess.Popen(['wine', PROGRAM, r.win(r.file('course.vuv'))], env=r.env,
                                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                    self.assertEqual(second.wait(30), 0)
                wait_equal(r.mdi_titles, ['course.vuv'])
                again = r.file('again.vuv')
                r.cmd(CMD_SAVE_AS)
                r.answer_file_dialog(again)
                wait_equal(r.mdi_titles, ['again.vuv'])
                self.assertEqual(r.dump(again)[2:], saved[2:])
                r.cmd(CMD_CLOSE)
                r.ztest('cmd', CMD_RECENT_1)
                wait_equal(r.mdi_titles, ['again.vuv'])
                os.remove(again)

    def test_undo_redo_and_paste_into_a_second_course(self):
        r = self.rig
        self.start_with_course()
        view = r.client_rect('view')
        points = grid_points(view, 12)
        # Under the starting rule set: the spread jumps with wings are not in it.
        chosen = [o for o in OBSTACLES if o[0] not in (2530, 2532)][:12]
        kinds = [k for t, k in chosen]
        for (tool, kind), (x, y) in zip(chosen, points):
            self.place(tool, x, y)
        r.focus_course()
        r.key(*['ctrl+z'] * 10)
        r.key(*['ctrl+y'] * 5)
        # Two placed and five placed again: the first seven, in the order placed.
        first = parse_shapes(self.save_as(r.file('undone.vuv')))
        self.assertEqual(sorted(s['type'] for s in first), sorted(kinds[:7]))
        # Three picked with Ctrl+click, copied, pasted into a new course.
        r.click(*points[0])
        # (not the double jump: the tunnel's end lies over it)
        for x, y in (points[1], points[6]):
            r.xdotool('mousemove', '--sync', x, y, 'keydown', 'ctrl', 'click', 1, 'keyup', 'ctrl')
        r.key('ctrl+c')
        r.key('ctrl+n')
        wait_equal(lambda: len(r.mdi_titles()), 2)
        r.focus_course()
        r.key('ctrl+v')
        wait_until(lambda: r.title().endswith('*'))
        r.screenshot('5-pasted')
        pasted = parse_shapes(self.save_as(r.file('pasted.vuv')))
        self.assertEqual(sorted(s['type'] for s in pasted), sorted([kinds[0], kinds[1], kinds[6]]))

    def test_course_size_borders_metric_and_fit(self):
        r = self.rig
        self.start_with_course()
        # Each dialog: (command, {edit id: text}, OK's id).
        for command, values, ok in ((2124, {11: "150'", 14: "90'"}, 16),
                                    (2126, {11: "5'", 14: "10'", 17: "2'", 20: "1'"}, 22)):
            r.cmd(command)
            handle = r.dialog()
            for control, text in values.items():
                r.set_control(control, text, handle)
            r.screenshot('4-dialog-%d' % command)
            r.click_button(ok, handle)
            r.wait_gone(handle)
        r.cmd(2158)                 # View > Metric Units
        r.cmd(2166)                 # Zoom > Fit Course
        wait_until(lambda: r.title().endswith('*'))
        r.screenshot('4-metric-fit')
        lines = self.save_as(r.file('sized.vuv'))
        self.assertIn('size: 18000 10800', lines)
        self.assertIn('borders: 600 120 1200 240', lines)
        self.assertIn(' Metric=1 ', ' '.join(lines))

    def test_export_pictures_and_the_equipment_list(self):
        r = self.rig
        sample = r.file('standard.vuv')
        shutil.copy(os.path.join(EXAMPLES, 'standard.vuv'), sample)
        self.start_with_course(r.win(sample))
        wait_equal(r.title, 'standard.vuv')
        readers = {
            'gif': [['identify', '-format', '%m %w %h'], ['giftopnm']],
            'bmp': [['identify', '-format', '%m %w %h'], ['bmptopnm']],
            'eps': [['gs', '-q', '-dNOPAUSE', '-dBATCH', '-dSAFER', '-sDEVICE=nullpage']],
        }
        for extension in ('gif', 'bmp', 'eps', 'txt'):
            with self.subTest(extension):
                path = r.file('standard.' + extension)
                r.cmd(CMD_SAVE_AS)
                r.answer_file_dialog(path)
                if extension != 'txt':
                    # The picture's size or scale is asked first; its proposal is taken.
                    handle = r.dialog()
                    r.screenshot('7-size-' + extension)
                    r.ztest('dlg-command', 1, handle)
                    r.wait_gone(handle)
                wait_until(lambda: os.path.exists(path) and os.path.getsize(path) > 0)
                for reader in readers.get(extension, []):
                    done = subprocess.run(reader + [path], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
                    self.assertEqual(done.returncode, 0, (reader, done.stderr[-500:]))
                    if reader[0] == 'identify':
                        self.assertTrue(done.stdout.decode().startswith(extension.upper()), done.stdout)
                # An export leaves the course its own name.
                self.assertEqual(r.title(), 'standard.vuv')
        with open(r.file('standard.txt'), encoding='utf-16') as listing:
            text = listing.read()
        self.assertIn('Weave Poles', text)

    def test_two_courses_printed_on_one_sheet(self):
        r = self.rig
        r.ztest('add-test-printer')
        job = r.file('job.ps')
        r.ztest('route-printer', r.win(job))
        self.start_with_course(r.win(os.path.join(EXAMPLES, 'standard.vuv')))
        r.key('ctrl+o')
        r.answer_file_dialog(os.path.join(EXAMPLES, 'jumpers.vuv'))
        wait_equal(r.mdi_titles, ['jumpers.vuv', 'standard.vuv'])
        r.focus_course()
        r.key('ctrl+p')
        handle = r.dialog('Print')
        add = lambda: [c for c in r.dialog_controls(handle) if c['id'] == 1001][0]['enabled']
        self.assertFalse(add())
        # The list holds "(Empty space)" and the open courses: the third line
        # is the other course, added to the sheet beside the active one.
        listbox = r.ztest('wait-class', 'dialog>ListBox')
        left, top = r.rect(listbox)[:2]
        line = int(r.ztest('send', listbox, 0x1A1, 0, 0))      # LB_GETITEMHEIGHT
        r.click(left + 30, top + 2 + line * 2 + line // 2)
        wait_until(add)
        r.key('alt+a')
        r.screenshot('7-print-dialog')
        r.key('Return')
        r.wait_gone(handle)
        wait_until(lambda: os.path.exists(job) and os.path.getsize(job) > 0, 20)
        # One sheet, read by Ghostscript: one bounding box per page.
        done = wait_until(lambda: (lambda d: d if d.returncode == 0 and '%%BoundingBox' in d.stderr else None)(
            subprocess.run(['gs', '-q', '-dNOPAUSE', '-dBATCH', '-dSAFER', '-sDEVICE=bbox', job],
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, universal_newlines=True)), 20)
        self.assertEqual(done.stderr.count('%%BoundingBox'), 1, done.stderr)
        # Two courses stacked on the sheet: two bands of inked rows, a blank between.
        page = r.file('job.pgm')
        subprocess.check_call(['gs', '-q', '-dNOPAUSE', '-dBATCH', '-dSAFER', '-sDEVICE=pgmraw', '-r20',
                               '-sOutputFile=' + page, job])
        with open(page, 'rb') as f:
            data = f.read()
        # The header's three numbers after the magic, past any comment lines.
        header, at = [], 2
        while len(header) < 3:
            line_end = data.index(b'\n', at)
            line = data[at:line_end].split(b'#')[0]
            header += [int(v) for v in line.split()]
            at = line_end + 1
        width, height = header[:2]
        pixels = data[at:]
        rows = ''.join('#' if any(v < 128 for v in pixels[y * width:(y + 1) * width]) else '.'
                       for y in range(height))
        self.assertEqual(len([band for band in rows.split('.') if band]), 2, rows)

    def test_exit_with_an_unsaved_course(self):
        r = self.rig
        self.start_with_course()
        view = r.client_rect('view')
        self.place(2506, *self.centre(view))
        wait_until(lambda: r.title().endswith('*'))
        r.cmd(CMD_EXIT)
        self.assertIn('Untitled 1', r.message_box())
        r.screenshot('8-prompt')
        r.click_button(2)           # Cancel: the program and the course stay
        wait_until(lambda: not r.exists('dialog'))
        self.assertTrue(r.running())
        self.assertEqual(r.mdi_titles(), ['Untitled 1 *'])
        r.cmd(CMD_EXIT)
        r.message_box()
        r.click_button(6)           # Yes: saved through Save As, then the end
        r.answer_file_dialog(r.file('kept.vuv'))
        self.assertEqual(r.wait_exit(), 0)
        self.assertEqual([s['type'] for s in r.shapes(r.file('kept.vuv'))], [300])

    @staticmethod
    def centre(rect):
        return (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2


if __name__ == '__main__':
    main()
