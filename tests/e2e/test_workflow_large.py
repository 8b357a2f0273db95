"""A course of 5,000 shapes on the real program: opened from the command
line, scrolled, zoomed, a shape moved and another deleted, both undone,
saved under a new name, closed and opened again, the same course each time.
Every step is timed and printed; a step fails only when it takes longer
than a generous limit, which tells a hang from slowness (the speed budgets
are the benchmarks')."""
import os
import subprocess
import sys
import time

from rig import (ABOUT_CLASS, TOOLS, RigTestCase, extent_of, fit_all_point, main, parse_shapes, wait_equal,
                 wait_until)

MAKER = os.path.join(TOOLS, 'make_large_course.exe')
SHAPES = 5000
# Longer than any step takes on a loaded machine; shorter than the test's own limit.
HANG = 60
SAVE_AS, EXIT, UNDO, ZOOM_IN, ZOOM_OUT, FIT_ALL = 2061, 2076, 2097, 2162, 2164, 2166


def course_lines(lines):
    """A dump without its name line, which follows the file's name."""
    return [line for line in lines if not line.startswith('name: ')]


class LargeCourse(RigTestCase):
    desktop = True

    def timed(self, step, action, limit=HANG):
        """Runs action (which waits for its own effect) and records its time;
        fails the step beyond the limit."""
        began = time.monotonic()
        result = action()
        took = time.monotonic() - began
        self.times.append((step, took))
        print('%-40s %6.2f s' % (step, took), file=sys.stderr)
        self.assertLess(took, limit, step)
        return result

    def view_picture(self, name):
        """A screenshot of the view (kept as NAME.png); answers its signature."""
        path = self.rig.screenshot(name, 'view')
        return subprocess.run(['identify', '-format', '%#', path], stdout=subprocess.PIPE).stdout

    def changes_view(self, name, action):
        """Runs a scrolling or zooming action and waits until the view shows
        something else."""
        before = self.view_picture(name + '-before')
        action()
        wait_until(lambda: self.view_picture(name) != before, HANG, 0.2)

    def click_toolbar(self, command):
        """A real click on a button of the frame's toolbar, the mouse first
        taken off the toolbar: a click while the last button's tip shows
        waits some 15 s under Wine without a window manager."""
        r = self.rig
        status = r.rect('statusbar')
        r.move_mouse(status[0] + 200, (status[1] + status[3]) // 2)
        r.click_button_of(command)

    def save_as(self, name):
        r = self.rig
        path = r.file(name)
        r.cmd(SAVE_AS)
        r.answer_file_dialog(path)
        wait_equal(r.title, name, HANG)
        wait_until(lambda: os.path.exists(path), HANG)
        return r.dump(path)

    def test_a_large_course_opened_scrolled_zoomed_edited_and_saved(self):
        r = self.rig
        self.times = []
        path = r.file('large.vuv')
        made = r.wine(MAKER, r.win(path), SHAPES, timeout=120)
        print(made, file=sys.stderr)
        original = r.dump(path)
        self.assertIn('shapes: %d' % SHAPES, original)
        # The grid's kinds, the numbers and the dog path.
        grid_kinds = int(made.split(' kinds')[0].split()[-1])
        self.assertEqual(len(set(s['type'] for s in parse_shapes(original))), grid_kinds + 2)

        r.start(r.win(path))
        self.timed('open from the command line', lambda: wait_equal(r.title, 'large.vuv', HANG))
        wait_until(lambda: not r.exists(ABOUT_CLASS), 5)
        r.screenshot('opened')

        # Zoomed in by the toolbar's button, then scrolled by the view's
        # scroll bars: the vertical thumb dragged from the middle (where
        # zooming in leaves it), the arrows, the tracks. No key scrolls the
        # view by itself.
        for step in range(3):
            self.timed('zoom in %d' % (step + 1),
                       lambda: self.changes_view('zoom-in-%d' % step, lambda: self.click_toolbar(ZOOM_IN)))
        left, top, right, bottom = r.rect('view')
        inner = r.client_rect('view')
        bar = right - inner[2]
        vertical_x, horizontal_y = (inner[2] + right) // 2, (inner[3] + bottom) // 2
        middle = (inner[1] + inner[3]) // 2
        scrolls = [
            ('vertical thumb dragged', lambda: r.drag(vertical_x, middle, vertical_x, middle + 100)),
            ('down arrow', lambda: r.click(vertical_x, inner[3] - bar // 2)),
            ('vertical track', lambda: r.click(vertical_x, inner[1] + bar * 2)),
            ('right arrow', lambda: r.click(inner[2] - bar // 2, horizontal_y)),
            ('horizontal track', lambda: r.click(inner[2] - bar * 2, horizontal_y)),
        ]
        for name, scroll in scrolls:
            self.timed('scroll: ' + name, lambda: self.changes_view(name.replace(' ', '-'), scroll))
        for step in range(2):
            self.timed('zoom out %d' % (step + 1),
                       lambda: self.changes_view('zoom-out-%d' % step, lambda: self.click_toolbar(ZOOM_OUT)))
        self.timed('zoom to fit', lambda: self.changes_view('fit', lambda: self.click_toolbar(FIT_ALL)))

        # A shape far from the dog path dragged in the fitted view, then deleted.
        extent = extent_of(original)
        view = r.client_rect('view')
        x0, y0 = fit_all_point(extent, view, 230 + 460 * 40, 230 + 460 * 40)
        r.drag(x0, y0, x0 + 40, y0 + 30)
        self.timed('move a shape', lambda: wait_until(lambda: r.title().endswith(' *'), HANG))
        moved = self.timed('save as moved.vuv', lambda: self.save_as('moved.vuv'))
        # One shape moved with the mouse; the dog path, refitted on the
        # way, runs where it ran (its stored place may follow its bounds).
        pairs = list(zip(parse_shapes(original), parse_shapes(moved)))
        self.assertEqual([a['fields'] for a, b in pairs if a['type'] == 90],
                         [b['fields'] for a, b in pairs if a['type'] == 90])
        changed = [(a, b) for a, b in pairs if a != b and a['type'] != 90]
        self.assertEqual(len(changed), 1, changed)
        a, b = changed[0]
        num, den = fit_all_point(extent, view, 1000, 0)[0] - fit_all_point(extent, view, 0, 0)[0], 1000
        tolerance = 3 * den // num + 1
        self.assertLessEqual(abs(b['x'] - a['x'] - 40 * den // num), tolerance, changed)
        self.assertLessEqual(abs(b['y'] - a['y'] - 30 * den // num), tolerance, changed)
        r.focus_course()
        r.key('Delete')
        self.timed('delete it', lambda: wait_until(lambda: r.title().endswith(' *'), HANG))
        deleted = self.timed('save as deleted.vuv', lambda: self.save_as('deleted.vuv'))
        self.assertIn('shapes: %d' % (SHAPES - 1), deleted)
        self.assertNotIn(b, parse_shapes(deleted))

        # Both undone: the course as it came.
        r.focus_course()
        r.key('ctrl+z', 'ctrl+z')
        # Both taken when Undo has nothing left: the course opened with none.
        self.timed('undo both', lambda: wait_until(lambda: not r.tb_state(UNDO)['enabled'], HANG))
        saved = self.timed('save as undone.vuv', lambda: self.save_as('undone.vuv'))
        self.assertEqual(course_lines(saved), course_lines(original))
        r.key('ctrl+F4')
        self.timed('close', lambda: wait_equal(r.mdi_titles, [], HANG))
        r.key('ctrl+o')
        r.answer_file_dialog(r.file('undone.vuv'))
        self.timed('reopen by the Open dialog', lambda: wait_equal(r.title, 'undone.vuv', HANG))
        r.screenshot('reopened')
        again = self.timed('save as again.vuv', lambda: self.save_as('again.vuv'))
        self.assertEqual(course_lines(again), course_lines(original))
        r.cmd(EXIT)
        self.assertEqual(r.wait_exit(HANG), 0)


if __name__ == '__main__':
    main()
