"""A course of 5,000 shapes on the real program: opened from the command
line, scrolled, zoomed, a shape moved and another deleted, both undone,
saved under a new name, closed and opened again, the same course each time.
Every step is timed and printed; a step fails only when it takes longer
than a generous limit, which tells a hang from slowness (the speed budgets
are the benchmarks')."""
import os
import sys
import time

from rig import TOOLS, RigTestCase, extent_of, fit_all_point, main, screen_to_course, wait_equal, wait_until

MAKER = os.path.join(TOOLS, 'make_large_course.exe')
SHAPES = 5000
# Longer than any step takes on a loaded machine; shorter than the test's own limit.
HANG = 60
SAVE_AS, ZOOM_IN, ZOOM_OUT, FIT_ALL = 2061, 2162, 2164, 2166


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
        """A screenshot of the view; answers its signature."""
        r = self.rig
        path = r.screenshot(name, 'view')
        code, out, err = r.wine_rc('cmd', '/c', 'exit')
        import subprocess
        return subprocess.run(['identify', '-format', '%#', path], stdout=subprocess.PIPE).stdout

    def test_a_large_course_opened_edited_and_saved(self):
        r = self.rig
        self.times = []
        path = r.file('large.vuv')
        print(r.wine(MAKER, r.win(path), SHAPES, timeout=120), file=sys.stderr)
        original = r.dump(path)
        self.assertIn('shapes: %d' % SHAPES, original)

        r.start(r.win(path))
        self.timed('open from the command line', lambda: wait_equal(r.title, 'large.vuv', HANG))
