"""A course window's zoom, clipboard and files as a user uses them, judged
from outside: the settings the zoom writes, what Copy puts on the clipboard
and Paste takes from it, and what Save As writes under each name, each
written file checked by a reader other than the program."""
import os
import shutil
import subprocess

from rig import (EXAMPLES, SETTINGS_KEY, RigTestCase, extent_of, fit_all_point, main, wait_equal,
                 wait_until)

ZOOM_IN, ZOOM_OUT, FIT_ALL = 2162, 2164, 2166
COPY, COPY_LIST, PASTE, SAVE_AS = 2105, 2109, 2111, 2061


class Files(RigTestCase):
    desktop = True

    def open_sample(self, name, *settings):
        """A copy of a sample course opened in the program; answers its path."""
        r = self.rig
        for value, data in settings:
            r.reg_add(SETTINGS_KEY, value, data)
        path = r.file(name)
        shutil.copy(os.path.join(EXAMPLES, name), path)
        r.start(r.win(path))
        r.wait_frame()
        wait_equal(r.title, name)
        return path

    def clip_text_file(self, name):
        """The clipboard's CF_TEXT written to a file of the test's folder."""
        r = self.rig
        path = r.file(name)
        with open(path, 'w', encoding='latin-1', newline='') as f:
            f.write(r.ztest('clip-text'))
        return path

    def save_as(self, path, then=None):
        r = self.rig
        r.cmd(SAVE_AS)
        r.answer_file_dialog(path)
        if then:
            then()

    def test_zoom_steps_and_the_settings_they_write(self):
        r = self.rig
        self.open_sample('standard.vuv', ('ZoomStyle', 3), ('ZoomPercent', 100))
        steps = [(ZOOM_IN, 150), (ZOOM_IN, 200), (ZOOM_IN, 300), (ZOOM_IN, 400), (ZOOM_OUT, 300),
                 (ZOOM_OUT, 200), (ZOOM_OUT, 150), (ZOOM_OUT, 100), (ZOOM_OUT, 75), (ZOOM_OUT, 50),
                 (ZOOM_OUT, 33), (ZOOM_OUT, 25), (ZOOM_IN, 33), (ZOOM_IN, 50)]
        for command, percent in steps:
            with self.subTest(command=command, percent=percent):
                r.cmd(command)
                wait_equal(lambda: (r.reg_query(SETTINGS_KEY, 'ZoomPercent'),
                                    r.reg_query(SETTINGS_KEY, 'ZoomStyle')), (percent, 3))
                if percent in (25, 400):
                    self.assertFalse(r.tb_state(ZOOM_IN if percent == 400 else ZOOM_OUT)['enabled'])
        r.cmd(FIT_ALL)
        wait_equal(lambda: r.reg_query(SETTINGS_KEY, 'ZoomStyle'), 0)
        self.assertTrue(r.tb_state(ZOOM_IN)['enabled'])

    def test_copy_puts_course_text_and_a_picture(self):
        r = self.rig
        path = self.open_sample('standard.vuv')
        r.cmd(FIT_ALL)
        r.ztest('clip-clear')
        r.cmd(COPY)
        wait_until(lambda: '1\tCF_TEXT' in r.ztest('clip-formats').split('\n'))
        formats = r.ztest('clip-formats').split('\n')
        self.assertIn('14\tCF_ENHMETAFILE', formats)
        # The text reads back as the whole course.
        copied = self.clip_text_file('copied.vuv')
        self.assertEqual(r.shapes(copied), r.shapes(path))
        # The picture is the course with borders and margin at 1536 units
        # an inch; its frame is in hundredths of a millimetre.
        extent = extent_of(r.dump(path))
        frame = [int(v) for v in r.ztest('clip-emf', r.win(r.file('copied.emf'))).split()[:4]]
        for got, units in ((frame[2] - frame[0], extent[2] - extent[0]), (frame[3] - frame[1], extent[3] - extent[1])):
            self.assertAlmostEqual(got, units * 2540 / 1536, delta=units * 2540 / 1536 * 0.03)
        # With one shape selected, only that shape: click the table.
        table = next(s for s in r.shapes(path) if s['type'] == 300)
        r.click(*fit_all_point(extent, r.client_rect('view'), table['x'], table['y']))
        r.ztest('clip-clear')
        r.cmd(COPY)
        wait_until(lambda: r.ztest_rc('clip-text')[0] == 0)
        self.assertEqual([s['type'] for s in r.shapes(self.clip_text_file('table.vuv'))], [300])

    def test_paste_replaces_a_fresh_course_and_adds_to_an_edited_one(self):
        r = self.rig
        # The untitled course made at start-up has a size of its own.
        path = self.open_sample('ukc.vuv', ('CourseWidth', 6000), ('CourseHeight', 5000))
        r.cmd(COPY)
        wait_until(lambda: r.ztest_rc('clip-text')[0] == 0)
        r.key('ctrl+n')
        wait_equal(lambda: len(r.mdi_titles()), 2)
        r.focus_course()
        r.key('ctrl+v')
        wait_until(lambda: r.title().endswith('*'))
        pasted = r.file('pasted.vuv')
        self.save_as(pasted)
        wait_equal(r.title, 'pasted.vuv')
        lines = r.dump(pasted)
        self.assertIn('rules: 5 UKC', lines)
        self.assertIn('size: 12000 10800', lines)
        self.assertEqual(r.shapes(pasted), r.shapes(path))
        # Into a saved course the shapes are added.
        r.key('ctrl+v')
        wait_until(lambda: r.title().endswith('*'))
        r.key('ctrl+s')
        wait_until(lambda: not r.title().endswith('*'))
        self.assertEqual(len(r.shapes(pasted)), 2 * len(r.shapes(path)))
        # Text that is not a course: the reader says so and nothing changes.
        garbage = r.file('garbage.txt')
        with open(garbage, 'w') as f:
            f.write('Begin Zandrel\r\nVersion 3\r\nnot a course at all\r\nEnd Zandrel\r\n')
        r.ztest('clip-set-text', r.win(garbage))
        r.key('ctrl+v')
        self.assertTrue(r.message_box())
        r.click_button(1)
        r.wait_gone('dialog')
        self.assertFalse(r.title().endswith('*'))

    def test_save_as_names_and_exports(self):
        r = self.rig
        self.open_sample('standard.vuv')
        for typed, written in (('x', 'x.vuv'), ('y.VUV', 'y.VUV'), ('z.abc', 'z.abc.vuv')):
            with self.subTest(typed):
                self.save_as(r.file(typed))
                wait_equal(r.title, written)
                self.assertEqual(len(r.shapes(r.file(written))), 43)
        # Make it modified: an export leaves the title and its " *" alone.
        r.cmd(2142)
        wait_until(lambda: r.title().endswith(' *'))
        title = r.title()
        readers = {
            'gif': (['identify', '-format', '%m'], ['giftopnm']),
            'bmp': (['identify', '-format', '%m'], ['bmptopnm']),
            'eps': (['gs', '-q', '-dNOPAUSE', '-dBATCH', '-dSAFER', '-sDEVICE=nullpage'],),
        }
        for kind, checks in readers.items():
            name = 'pic.' + kind
            with self.subTest(name):
                self.save_as(r.file(name), lambda: (r.dialog('#32770'), r.press('OK')))
                wait_until(lambda: not r.exists('dialog'))
                wait_until(lambda: os.path.exists(r.file(name)) and os.path.getsize(r.file(name)) > 0)
                for check in checks:
                    output = subprocess.run(check + [r.file(name)], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                            timeout=60)
                    self.assertEqual(output.returncode, 0, (check, output.stderr))
                    if check[0] == 'identify':
                        self.assertTrue(output.stdout.decode().startswith(kind.upper()), output.stdout)
                self.assertEqual(r.title(), title)
        # The equipment list: UTF-16 with its byte-order mark, as Copy list puts it.
        self.save_as(r.file('list.txt'))
        wait_until(lambda: os.path.exists(r.file('list.txt')))
        with open(r.file('list.txt'), 'rb') as f:
            data = f.read()
        self.assertEqual(data[:2], b'\xff\xfe')
        r.cmd(COPY_LIST)
        wait_until(lambda: r.ztest_rc('clip-unicode')[0] == 0)
        self.assertEqual(data[2:].decode('utf-16-le').rstrip('\0'), r.ztest('clip-unicode'))
        self.assertEqual(r.title(), title)


if __name__ == '__main__':
    main()
