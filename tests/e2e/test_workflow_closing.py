"""Windows closed in the middle of something: a course window or the whole
program closed while the mouse button is still held in a drag, a rubber
band or the placing of a new shape, and while a modal dialog or the print
dialog's preview is open (then the close waits until the dialog is gone).
Each time the program keeps running or ends cleanly, the saved file reads
back complete, and the mouse is free again."""
import os
import shutil

from rig import ABOUT_CLASS, EXAMPLES, RigTestCase, extent_of, fit_all_point, main, wait_equal, wait_until

PALETTE = 'palette-toolbar'
A_FRAME, DOG_PATH = 2444, 2458
FIT_ALL, METRIC, EXIT, PROPERTIES, COURSE_SIZE, STATUS_BAR = 2166, 2158, 2076, 2119, 2124, 2140
YES, NO = 6, 7
# The table of the standard sample, with nothing else near it, and an empty
# stretch of the course beside it (course units).
TABLE = (9360, 3840)
EMPTY = (8400, 5400)


class Closing(RigTestCase):
    desktop = True

    def open_sample(self):
        """The program with a copy of the standard sample, fitted, switched to
        metric units so that closing asks about the changes while every
        shape stays as it was; answers the sample's shape lines."""
        r = self.rig
        self.path = r.file('standard.vuv')
        shutil.copy(os.path.join(EXAMPLES, 'standard.vuv'), self.path)
        r.start(r.win(self.path))
        r.wait_frame()
        wait_equal(r.title, 'standard.vuv')
        wait_until(lambda: not r.exists(ABOUT_CLASS), 5)
        r.cmd(FIT_ALL)
        lines = r.dump(self.path)
        self.extent = extent_of(lines)
        r.cmd(METRIC)
        wait_equal(r.title, 'standard.vuv *')
        return [line for line in lines if line.startswith('shape ')]

    def point(self, x, y):
        return fit_all_point(self.extent, self.rig.client_rect('view'), x, y)

    def press_and_move(self, start, moves):
        """The left button pressed at a screen point and moved through the
        others; it stays down."""
        args = ['mousemove', '--sync', start[0], start[1], 'mousedown', 1]
        for x, y in moves:
            args += ['mousemove', '--sync', x, y]
        self.rig.xdotool(*args)

    def answer_yes(self):
        r = self.rig
        text = r.message_box()
        self.assertIn('standard', text)
        r.screenshot('%s-question' % self.case)
        r.click_button(YES)

    def saved_shapes(self):
        """The shape lines of the file as saved, after it read back whole."""
        lines = self.rig.dump(self.path)
        shapes = [line for line in lines if line.startswith('shape ')]
        self.assertIn('shapes: %d' % len(shapes), lines)
        return shapes

    def assert_no_crash_dialog(self):
        """Wine's debugger shows "Program Error" for a crash and keeps the
        program's process alive behind it."""
        titles = [line.split('\t')[2] for line in self.rig.ztest('list').split('\n') if line.count('\t') >= 3]
        self.assertNotIn('Program Error', titles)

    def assert_mouse_free(self):
        """A later click works: a new course, an A-frame placed by a click
        in it, the tool handed back to the arrow."""
        r = self.rig
        r.key('ctrl+n')
        wait_until(lambda: r.title().startswith('Untitled'))
        r.click_button_of(A_FRAME, PALETTE)
        wait_until(lambda: r.tb_state(A_FRAME, PALETTE)['checked'])
        view = r.client_rect('view')
        r.click((view[0] + view[2]) // 2, (view[1] + view[3]) // 2)
        wait_until(lambda: r.title().endswith(' *'))
        wait_until(lambda: not r.tb_state(A_FRAME, PALETTE)['checked'])

    def test_closing_in_the_middle_of_a_gesture(self):
        r = self.rig
        table_shape = lambda shapes: [s for s in shapes if s.startswith('shape 300 ')]
        # (gesture, how the window is closed): the course window by Ctrl+F4,
        # the program by Alt+F4, each answered Yes.
        for gesture in ('drag', 'rubber band', 'placing'):
            for way in ('ctrl+F4', 'alt+F4'):
                self.case = '%s-%s' % (gesture.replace(' ', '-'), way)
                with self.subTest(gesture=gesture, way=way):
                    self.addCleanup(r.kill)
                    r.kill()
                    before = self.open_sample()
                    table = self.point(*TABLE)
                    empty = self.point(*EMPTY)
                    if gesture == 'drag':
                        self.press_and_move(table, [(table[0] + 10 * i, table[1] + 6 * i) for i in range(1, 5)])
                    elif gesture == 'rubber band':
                        self.press_and_move(empty, [(empty[0] + 12 * i, empty[1] + 12 * i) for i in range(1, 5)])
                    else:
                        # The dog path's settings come first, taken as proposed.
                        r.click_button_of(DOG_PATH, PALETTE)
                        r.press('OK', r.dialog())
                        wait_until(lambda: r.tb_state(DOG_PATH, PALETTE)['checked'])
                        self.press_and_move(empty, [(empty[0] + 15 * i, empty[1] + 5 * i * i) for i in range(1, 6)])
                    r.screenshot('%s-held' % self.case)
                    r.key(way)
                    self.answer_yes()
                    if way == 'ctrl+F4':
                        wait_equal(r.mdi_titles, [])
                        self.assertTrue(r.running())
                    else:
                        self.assertEqual(r.wait_exit(), 0)
                    r.xdotool('mouseup', 1)
                    shapes = self.saved_shapes()
                    if gesture == 'drag':
                        # The table went as far as the mouse had taken it, the
                        # dog path followed, nothing else moved.
                        self.assertEqual(len(shapes), len(before))
                        moved = table_shape(shapes)[0].split()
                        self.assertGreater(int(moved[2]), TABLE[0])
                        self.assertGreater(int(moved[3]), TABLE[1])
                        unmoved = lambda lines: [s for s in lines if not s.startswith(('shape 300 ', 'shape 90 '))]
                        self.assertEqual(unmoved(shapes), unmoved(before))
                    elif gesture == 'rubber band':
                        self.assertEqual(shapes, before)
                    else:
                        # The dog path being drawn was placed, whole.
                        added = [s for s in shapes if s not in before]
                        self.assertEqual(len(shapes), len(before) + 1, added)
                        self.assertEqual(len(added), 1, added)
                        self.assertTrue(added[0].startswith('shape 90 '), added)
                    self.assert_no_crash_dialog()
                    if way == 'ctrl+F4':
                        self.assert_mouse_free()

    def test_closing_while_a_modal_dialog_is_open(self):
        r = self.rig
        # (the dialog, how it opens, the key that closes it). A dialog holds
        # the keyboard, so the frame's and the course window's Close come as
        # the task bar's does, a WM_CLOSE (through ztest); the key reaches
        # the dialog. The print dialog starts in its printer list, whose
        # Wine combo box swallows Alt+F4, so there it is Escape.
        openers = {
            'properties': (lambda: (r.click(*self.point(*TABLE)), r.cmd(PROPERTIES)), 'alt+F4'),
            'course size': (lambda: r.cmd(COURSE_SIZE), 'alt+F4'),
            'print preview': (lambda: (r.focus_course(), r.key('ctrl+p')), 'Escape'),
        }
        closers = {
            'frame': lambda key: r.ztest('close', 'frame'),
            'course window': lambda key: r.ztest('close', 'course'),
            'key': lambda key: r.key(key),
        }
        r.ztest('add-test-printer')
        r.ztest('route-printer', r.win(r.file('job.ps')))
        # One program run per dialog: the refused closes leave it as it was.
        for dialog, (open_dialog, key) in openers.items():
            self.case = dialog.replace(' ', '-')
            with self.subTest(dialog=dialog):
                self.addCleanup(r.kill)
                r.kill()
                before = self.open_sample()
                for closer, close in closers.items():
                    with self.subTest(dialog=dialog, closer=closer):
                        self.close_under_dialog(open_dialog, closer, lambda: close(key))
                self.assert_mouse_free()
                # Exit as ever: the new course not saved, the sample saved.
                r.cmd(EXIT)
                for _ in range(2):
                    text = r.message_box()
                    r.click_button(YES if 'standard' in text else NO)
                    wait_until(lambda: not r.running() or r.ztest_rc('msgbox-text')[1] != text)
                self.assertEqual(r.wait_exit(), 0)
                self.assert_no_crash_dialog()
                self.assertEqual(self.saved_shapes(), before)
                self.assertIn(' Metric=1 ', ' '.join(r.dump(self.path)))

    def close_under_dialog(self, open_dialog, closer, close):
        """Opens the dialog, closes as the closer does, and sees that only
        the key's close ended the dialog and nothing else closed."""
        r = self.rig
        name = '%s-%s' % (self.case, closer.replace(' ', '-'))
        open_dialog()
        handle = r.dialog()
        r.screenshot('%s-open' % name)
        close()
        if closer == 'key':
            r.wait_gone(handle)
        else:
            # A command posted after the close is handled after it: once the
            # status bar has gone, so has the close.
            r.cmd(STATUS_BAR)
            wait_until(lambda: not r.exists('statusbar'))
            r.cmd(STATUS_BAR)
            wait_until(lambda: r.exists('statusbar'))
            # Refused while the dialog is open: it stays, no question is
            # asked, the course stays; then Cancel.
            self.assertEqual(r.ztest('dlg-find', '#32770', 0).split('\t')[0], handle)
            r.screenshot('%s-refused' % name)
            self.assertEqual(r.mdi_titles(), ['standard.vuv *'])
            r.press('Cancel', handle)
            r.wait_gone(handle)
        self.assertTrue(r.running())
        self.assert_no_crash_dialog()
        self.assertEqual(r.mdi_titles(), ['standard.vuv *'])

if __name__ == '__main__':
    main()
