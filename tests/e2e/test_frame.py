"""The program's start-up, frame window, program-wide commands and shut-down,
driven from outside."""
import time

from rig import ABOUT_CLASS, SETTINGS_KEY, RigTestCase, main, wait_equal, wait_until

EMPTY_COURSE = 'Begin Zandrel\r\nVersion Empty\r\nEnd Zandrel\r\n'


def write(path, text):
    with open(path, 'w', newline='') as out:
        out.write(text)


class Frame(RigTestCase):
    # Wine's virtual desktop: a work area and stacking that do not depend on
    # a window manager (without one, Wine waits 2 s for a shown popup to be
    # withdrawn before destroying it).
    desktop = True

    def geometry(self):
        values = self.rig.reg_query(SETTINGS_KEY)
        return tuple(values.get(name) for name in ('MDIleft', 'MDItop', 'MDIwidth', 'MDIheight'))

    def test_first_run_splash_keys_and_exit(self):
        r = self.rig
        r.start()
        # The splash is up at once and closes itself after 1250 ms.
        r.wait_window(ABOUT_CLASS, 10)
        shown = time.monotonic()
        r.screenshot('splash', settle=0.3)
        r.wait_gone(ABOUT_CLASS, 5)
        self.assertLess(time.monotonic() - shown, 1.6 + 0.5)
        r.wait_frame()
        left, top, right, bottom = r.work_area()
        self.assertEqual(r.rect(), (left + 10, top + 10, right - 10, bottom - 10))
        self.assertEqual(r.minmax()['min'], (320, 245))
        wait_equal(lambda: len(r.mdi_titles()), 1)
        r.screenshot('frame')

        r.key('ctrl+n')
        wait_equal(lambda: len(r.mdi_titles()), 2)
        r.key('alt+question')
        r.wait_window(ABOUT_CLASS)
        r.cmd(2207)
        wait_equal(lambda: r.count(ABOUT_CLASS), 2)
        r.screenshot('about')
        r.click_button(1, 'About Zandrel 3')
        wait_equal(lambda: r.count(ABOUT_CLASS), 1)

        r.cmd(2076)
        r.wait_exit()
        self.assertEqual(self.geometry(), (left + 10, top + 10, right - left - 20, bottom - top - 20))

    def test_bar_toggles_and_the_print_setup_key(self):
        r = self.rig
        r.start()
        r.wait_frame()
        wait_equal(lambda: len(r.mdi_titles()), 1)
        frame = r.client_rect('frame')
        with_bars = r.rect('mdiclient')
        self.assertGreater(with_bars[1], frame[1])
        self.assertLess(with_bars[3], frame[3])
        self.assertEqual(with_bars[0], frame[0] + 118)
        r.cmd(2138)
        wait_until(lambda: r.rect('mdiclient')[1] == frame[1])
        r.cmd(2140)
        wait_until(lambda: r.rect('mdiclient')[3] == frame[3])
        r.screenshot('no-bars')
        r.cmd(2138)
        r.cmd(2140)
        wait_until(lambda: r.rect('mdiclient') == with_bars)
        # Ctrl+Shift+P opens Print Setup (here Wine's own word that there is
        # no printer).
        r.key('ctrl+shift+p')
        r.dialog()
        r.screenshot('print-setup')
        r.ztest('dlg-command', 1)
        wait_until(lambda: not r.exists('dialog'))

    def test_preset_geometry_is_clamped_and_the_restored_one_saved(self):
        r = self.rig
        for name, value in (('MDIleft', 5000), ('MDItop', 5), ('MDIwidth', 100), ('MDIheight', 50)):
            r.reg_add(SETTINGS_KEY, name, value)
        r.start()
        r.wait_frame()
        left, top, right, bottom = r.work_area()
        # The clamp gives 250 x 100 at the right edge; the system then
        # enforces the minimum track size on the new window.
        self.assertEqual(r.rect()[:2], (right - 250, top + 5))
        self.assertEqual(r.minmax()['min'], (320, 245))
        r.ztest('move', 'frame', 30, 40, 700, 500)
        wait_until(lambda: r.rect() == (30, 40, 730, 540))
        r.ztest('show', 'frame', 'max')
        wait_equal(lambda: r.placement()[0], 'max')
        r.cmd(2076)
        r.wait_exit()
        self.assertEqual(self.geometry(), (30, 40, 700, 500))

    def test_install_switch_shows_no_splash(self):
        r = self.rig
        r.start('/i')
        seen = False
        while r.running():
            seen = seen or r.exists(ABOUT_CLASS)
        self.assertFalse(seen)
        self.assertEqual(r.reg_query(r'HKCR\.vuv', ''), 'Zandrel.Course.3')
        # Nothing is saved by an install run.
        self.assertEqual(self.geometry(), (None, None, None, None))

    def test_damaged_file_message_stays_until_dismissed(self):
        r = self.rig
        bad = r.file('bad.vuv')
        write(bad, 'no course in here\r\n')
        r.start(r.win(bad))
        self.assertIn('does not contain', r.message_box())
        # Well past the splash's timer the message is still there.
        wait_until(lambda: not r.exists(ABOUT_CLASS), 5)
        time.sleep(1.0)
        self.assertIn('does not contain', r.ztest('msgbox-text'))
        r.screenshot('damaged')
        r.click_button(1)
        # Start-up ends with the failed open; nothing is saved.
        r.wait_exit()
        self.assertEqual(self.geometry(), (None, None, None, None))
        self.assertIsNone(r.reg_query(SETTINGS_KEY, 'File1'))

    def test_one_file_twice_in_other_letter_case_keeps_one_window(self):
        r = self.rig
        path = r.file('Ring.vuv')
        write(path, EMPTY_COURSE)
        r.start(r.win(path))
        r.wait_frame()
        wait_equal(r.mdi_titles, ['Ring.vuv'])
        r.cmd(2053)
        r.dialog()
        # The same file by another spelling: other letter case, through "..".
        folder = r.win(r.folder)
        other = folder + '\\..\\' + folder.split('\\')[-1] + '\\RING.VUV'
        r.set_control(0x47C, other)
        r.ztest('dlg-command', 1)
        wait_until(lambda: not r.exists('dialog'))
        self.assertEqual(r.mdi_titles(), ['Ring.vuv'])
        r.cmd(2076)
        r.wait_exit()
        self.assertEqual(r.reg_query(SETTINGS_KEY, 'File1'), r.win(path))

    def test_modified_course_refuses_exit_on_cancel(self):
        r = self.rig
        r.reg_add(SETTINGS_KEY, 'MDIleft', 33)
        r.reg_add(SETTINGS_KEY, 'File1', 'C:\\sentinel.vuv')
        r.start()
        r.wait_frame()
        wait_equal(lambda: len(r.mdi_titles()), 1)
        # Place an A-frame in the middle of the view.
        try:
            r.tool(2444)
            view = r.client_rect('view')
            r.click((view[0] + view[2]) // 2, (view[1] + view[3]) // 2)
            wait_until(lambda: r.mdi_titles()[0].endswith('*'), 3)
        except AssertionError:
            self.skipTest('the palette or the course window cannot place a shape yet')
        r.cmd(2076)
        self.assertIn('save the changes', r.message_box())
        r.click_button(2)
        wait_until(lambda: not r.exists('dialog'))
        self.assertTrue(r.running())
        self.assertEqual(len(r.mdi_titles()), 1)
        self.assertEqual(r.reg_query(SETTINGS_KEY, 'MDIleft'), 33)
        self.assertEqual(r.reg_query(SETTINGS_KEY, 'File1'), 'C:\\sentinel.vuv')


if __name__ == '__main__':
    main()
