"""The sample courses read back with the program's model code as they were
made, and the dump tool tells a damaged file from a good one."""
import os

from rig import EXAMPLES, TOOLS, RigTestCase, main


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


if __name__ == '__main__':
    main()
