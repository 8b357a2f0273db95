"""A course edited with the mouse and keys in its window, as a user does it,
and judged by what the program saves: placing from the palette, selecting,
nudging, turning, deleting and undoing, and the question on closing."""
import os
import shutil

from rig import (EXAMPLES, SETTINGS_KEY, RigTestCase, extent_of, fit_all_point, main, screen_to_course, wait_equal,
                 wait_until)

A_FRAME = 2444
ARROW = 2472
SAVE, SAVE_AS, CLOSE, FIT_ALL = 2059, 2061, 2057, 2166


class Editing(RigTestCase):
    desktop = True

    def open_blank(self):
        """The program with an untitled course of 30 by 25 feet (small, so
        that shapes are large in the fitted view), fitted, saved as
        blank.vuv so that its extent is known; answers that extent."""
        r = self.rig
        r.reg_add(SETTINGS_KEY, 'CourseWidth', 3600)
        r.reg_add(SETTINGS_KEY, 'CourseHeight', 3000)
        r.start()
        r.wait_frame()
        wait_equal(lambda: len(r.mdi_titles()), 1)
        self.path = r.file('blank.vuv')
        r.cmd(SAVE_AS)
        r.answer_file_dialog(self.path)
        wait_equal(r.title, 'blank.vuv')
        r.cmd(FIT_ALL)
        self.extent = extent_of(r.dump(self.path))
        return self.extent

    def point(self, x, y):
        return fit_all_point(self.extent, self.rig.client_rect('view'), x, y)

    def click_course(self, x, y, button=1):
        self.rig.click(*self.point(x, y), button=button)

    def save(self):
        r = self.rig
        r.key('ctrl+s')
        wait_until(lambda: not r.title().endswith('*'))
        return r.shapes(self.path)

    def tolerance(self):
        """Course units of two pixels of the fitted view."""
        view = self.rig.client_rect('view')
        a = screen_to_course(self.extent, view, view[0], view[1])
        b = screen_to_course(self.extent, view, view[0] + 2, view[1] + 2)
        return max(b[0] - a[0], b[1] - a[1])

    def test_placing_from_the_palette(self):
        r = self.rig
        self.open_blank()
        r.tool(A_FRAME)
        wait_until(lambda: r.tb_state(A_FRAME, 'palette-toolbar')['checked'])
        self.click_course(1200, 1000)
        wait_until(lambda: r.title().endswith(' *'))
        # One shape placed, and the tool is back to the arrow.
        wait_until(lambda: not r.tb_state(A_FRAME, 'palette-toolbar')['checked'])
        shapes = self.save()
        self.assertEqual([s['type'] for s in shapes], [10])
        self.assertLessEqual(abs(shapes[0]['x'] - 1200), self.tolerance())
        self.assertLessEqual(abs(shapes[0]['y'] - 1000), self.tolerance())
        # With Ctrl held the tool stays armed: three clicks, three shapes.
        r.tool(A_FRAME)
        wait_until(lambda: r.tb_state(A_FRAME, 'palette-toolbar')['checked'])
        r.focus()
        r.xdotool('keydown', 'ctrl')
        for x in (1000, 1800, 2600):
            self.click_course(x, 2200)
        r.xdotool('keyup', 'ctrl')
        wait_equal(lambda: len(self.save()), 4)
        r.screenshot('four A-frames')

    def test_selection_edits_and_undo(self):
        r = self.rig
        self.open_blank()
        r.tool(A_FRAME)
        self.click_course(1800, 1500)
        start = self.save()[0]
        # A click selects it; arrow keys nudge, brackets turn.
        self.click_course(start['x'], start['y'])
        r.focus_course()
        cases = (
            ('Right', (120, 0, 0)),
            ('ctrl+Right', (10, 0, 0)),
            ('Down', (0, 120, 0)),
        )
        expected = dict(start)
        for keys, (dx, dy, da) in cases:
            with self.subTest(keys):
                r.key(keys)
                expected['x'] += dx
                expected['y'] += dy
                shape = self.save()[0]
                self.assertEqual((shape['x'], shape['y']), (expected['x'], expected['y']))
        r.key('bracketright', 'bracketright', 'bracketright', 'bracketright')
        turned = self.save()[0]
        self.assertEqual((turned['angle'] - start['angle']) % 360, 60)
        # Four turns are one undo step.
        r.key('ctrl+z')
        wait_until(lambda: r.title().endswith('*'))
        self.assertEqual(self.save()[0]['angle'], start['angle'])
        # Delete removes it, Ctrl+Z brings it back.
        self.click_course(start['x'], start['y'])
        r.key('Delete')
        wait_until(lambda: r.title().endswith('*'))
        self.assertEqual(self.save(), [])
        r.key('ctrl+z')
        wait_until(lambda: r.title().endswith('*'))
        self.assertEqual(len(self.save()), 1)

    def test_a_drag_moves_and_off_the_course_deletes_until_undone(self):
        r = self.rig
        self.open_blank()
        r.tool(A_FRAME)
        self.click_course(1800, 1500)
        before = self.save()[0]
        r.drag(*self.point(before['x'], before['y']), *self.point(before['x'] + 600, before['y'] + 400))
        moved = self.save()[0]
        self.assertLessEqual(abs(moved['x'] - before['x'] - 600), self.tolerance())
        self.assertLessEqual(abs(moved['y'] - before['y'] - 400), self.tolerance())
        # Beyond the right edge, then a click on empty space: it is gone.
        view = r.client_rect('view')
        r.drag(*self.point(moved['x'], moved['y']), view[2] + 60, self.point(moved['x'], moved['y'])[1])
        self.click_course(600, 600)
        wait_until(lambda: r.title().endswith('*'))
        self.assertEqual(self.save(), [])
        r.key('ctrl+z')
        wait_until(lambda: r.title().endswith('*'))
        self.assertEqual([s['type'] for s in self.save()], [10])

    def test_closing_a_modified_course_asks(self):
        r = self.rig
        self.open_blank()
        with open(self.path, 'rb') as f:
            saved = f.read()
        r.tool(A_FRAME)
        self.click_course(1800, 1500)
        wait_until(lambda: r.title().endswith(' *'))
        # Cancel keeps the window; No closes it and leaves the file alone.
        for button, stays in ((2, True), (7, False)):
            with self.subTest(button=button):
                r.cmd(CLOSE)
                text = r.message_box()
                self.assertIn('Do you want to save the changes to', text)
                self.assertIn('blank', text)
                r.click_button(button)
                r.wait_gone('dialog')
                wait_equal(lambda: len(r.mdi_titles()), 1 if stays else 0)
        with open(self.path, 'rb') as f:
            self.assertEqual(f.read(), saved)


class Sample(RigTestCase):
    desktop = True

    def test_the_standard_sample_as_shown(self):
        r = self.rig
        path = r.file('standard.vuv')
        shutil.copy(os.path.join(EXAMPLES, 'standard.vuv'), path)
        r.start(r.win(path))
        r.wait_frame()
        wait_equal(r.title, 'standard.vuv')
        r.cmd(FIT_ALL)
        r.screenshot('standard')
        # Shown is not changed: saving writes the same course.
        r.key('ctrl+s')
        self.assertEqual(r.dump(path)[2:], r.dump(os.path.join(EXAMPLES, 'standard.vuv'))[2:])


if __name__ == '__main__':
    main()
