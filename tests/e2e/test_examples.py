"""The sample courses read back with the program's model code as they were
made, each opened by the program and exported as a picture that must match
its reviewed reference, and the dump tool tells a damaged file from a good
one.

The references are tests/e2e/reference/<sample>.png: each sample opened in
zandrel.exe and saved through Save As as a BMP at the pinned size
(PICTURE_ZOOM percent), as PNG. On a mismatch the test keeps the picture it
got (<sample>.png) and a difference image (<sample>-diff.png, the changed
pixels in red) in its folder under build/win32/e2e/. After a change to the
drawing or to a sample, look at the new pictures there and, when they are
right, refresh the references with

    ZANDREL_E2E_REFRESH=1 python3 tests/e2e/test_examples.py Pictures.test_each_sample_drawn_as_its_reference

and commit them."""
import os
import shutil
import subprocess

from rig import ABOUT_CLASS, EXAMPLES, SETTINGS_KEY, TOOLS, RigTestCase, main, wait_equal, wait_until

REFERENCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'reference')
SAMPLES = ('standard.vuv', 'jumpers.vuv', 'ukc.vuv', 'fci-metric.vuv', 'older-2000.vuv')
# Half the export's standard scale: 32 course units a pixel, about 500
# pixels across a 120 ft ring.
PICTURE_ZOOM = 50
# Pixels that may differ from the reference: none. Wine draws the texts
# with the same fonts into the bitmap on every run; a font or Wine change
# that moves a glyph is a change to review, not noise.
TOLERANCE = 0
CMD_CLOSE, CMD_SAVE_AS = 2057, 2061


class Examples(RigTestCase):
    def test_every_sample_reads_as_made(self):
        r = self.rig
        cases = {
            # file: (format, rule set, obstacles and lines but numbers and paths, numbers, paths)
            'standard.vuv': ('3', 'rules: 1 AKC', 22, 20, 1),
            'jumpers.vuv': ('3', 'rules: 1 AKC', 14, 12, 1),
            'ukc.vuv': ('3', 'rules: 5 UKC', 10, 8, 0),
            'fci-metric.vuv': ('3', 'rules: 6 FCI', 12, 10, 1),
            'older-2000.vuv': ('2000', None, 8, 8, 0),
        }
        for name, (version, rules, others, numbers, paths) in cases.items():
            with self.subTest(name):
                lines = r.dump(os.path.join(EXAMPLES, name))
                self.assertEqual(lines[0], 'format: ' + version)
                if rules:
                    self.assertIn(rules, lines)
                kinds = [int(line.split()[1]) for line in lines if line.startswith('shape ')]
                self.assertEqual(kinds.count(190), numbers)   # obstacle numbers
                self.assertEqual(kinds.count(90), paths)      # dog paths
                self.assertEqual(len(kinds) - numbers - paths, others)
        shapes = r.shapes(os.path.join(EXAMPLES, 'standard.vuv'))
        labels = sorted(int(s['label']) for s in shapes if s['type'] == 190)
        self.assertEqual(labels, list(range(1, 21)))
        self.assertEqual({s['name'] for s in shapes if s['type'] == 370}, {'Weave Poles'})
        self.assertIn('properties: UKCClass=2 ShowUKCFooter=1',
                      ' '.join(r.dump(os.path.join(EXAMPLES, 'ukc.vuv'))))
        self.assertIn(' Metric=1 ', ' '.join(r.dump(os.path.join(EXAMPLES, 'fci-metric.vuv'))))

    def test_a_damaged_file_is_refused_with_the_readers_message(self):
        r = self.rig
        with open(os.path.join(EXAMPLES, 'standard.vuv'), 'rb') as f:
            good = f.read()
        damaged = r.file('damaged.vuv')
        with open(damaged, 'wb') as f:
            f.write(good[:len(good) // 2] + b'@@@@' + good[len(good) // 2 + 4:])
        code, out, err = r.wine_rc(os.path.join(TOOLS, 'vuvdump.exe'), r.win(damaged))
        self.assertEqual(code, 1)
        self.assertIn('message: ', err)

    def test_the_picture_of_a_course(self):
        r = self.rig
        picture = r.file('standard.ppm')
        r.dump(os.path.join(EXAMPLES, 'standard.vuv'))
        r.wine(os.path.join(TOOLS, 'vuvdump.exe'), r.win(os.path.join(EXAMPLES, 'standard.vuv')), '--ppm',
               r.win(picture), 10)
        with open(picture, 'rb') as f:
            header = f.read(20).split(b'\n')
        # 120 by 100 ft with its margin, at one pixel per inch.
        width, height = (int(v) for v in header[1].split())
        self.assertTrue(1440 <= width <= 1700 and 1200 <= height <= 1500, (width, height))


class Pictures(RigTestCase):
    desktop = True

    def test_each_sample_drawn_as_its_reference(self):
        r = self.rig
        r.reg_add(SETTINGS_KEY, 'FileBMPZoomPercent', PICTURE_ZOOM)
        r.start()
        r.wait_frame()
        wait_until(lambda: not r.exists(ABOUT_CLASS) and r.mdi_titles())
        r.cmd(CMD_CLOSE)
        wait_equal(r.mdi_titles, [])
        refresh = os.environ.get('ZANDREL_E2E_REFRESH') == '1'
        for sample in SAMPLES:
            with self.subTest(sample):
                stem = os.path.splitext(sample)[0]
                r.key('ctrl+o')
                r.answer_file_dialog(os.path.join(EXAMPLES, sample))
                wait_equal(r.mdi_titles, [sample])
                bitmap = r.file(stem + '.bmp')
                r.cmd(CMD_SAVE_AS)
                r.answer_file_dialog(bitmap)
                # The size asked for is the pinned one; taken as proposed.
                handle = r.dialog()
                r.ztest('dlg-command', 1, handle)
                r.wait_gone(handle)
                wait_until(lambda: os.path.exists(bitmap) and os.path.getsize(bitmap) > 0)
                r.cmd(CMD_CLOSE)
                wait_equal(r.mdi_titles, [])
                actual = r.file(stem + '.png')
                # The BMP is written whole before the program closes it; the
                # window's close comes after, so it is complete here.
                subprocess.check_call(['convert', bitmap, actual])
                reference = os.path.join(REFERENCES, stem + '.png')
                if refresh:
                    shutil.copy(actual, reference)
                    continue
                self.assertTrue(os.path.exists(reference), 'no reference picture ' + reference)
                self.assertEqual(self.picture_size(actual), self.picture_size(reference), sample)
                differing = self.compare(reference, actual, r.file(stem + '-diff.png'))
                self.assertLessEqual(differing, TOLERANCE,
                                     '%s: %d pixels differ from %s; see %s' % (sample, differing, reference,
                                                                               r.file(stem + '-diff.png')))

    @staticmethod
    def picture_size(path):
        return subprocess.check_output(['identify', '-format', '%w %h', path]).decode()

    @staticmethod
    def compare(reference, actual, difference):
        """The number of pixels that differ; the difference image is kept
        only when there are some."""
        done = subprocess.run(['compare', '-metric', 'AE', '-highlight-color', 'red', reference, actual, difference],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, universal_newlines=True)
        # compare answers 0 (same), 1 (different) or 2 (failed), the count on stderr.
        if done.returncode == 2:
            raise AssertionError('compare failed: ' + done.stderr)
        differing = int(float(done.stderr.split()[0]))
        if differing == 0:
            os.remove(difference)
        return differing


if __name__ == '__main__':
    main()
