"""Whatever file a user opens from the command line, the real program answers
with the reader's message or a course, and stays usable: never a crash or a
hang. The files are the fuzz target's seeds and damaged forms of a sample."""
import glob
import os

from rig import ABOUT_CLASS, EXAMPLES, SOURCE, RigTestCase, main, wait_until

SAMPLE = os.path.join(EXAMPLES, 'standard.vuv')


def damaged_files():
    """{name: bytes}: the seeds, then the sample cut, garbled and misframed."""
    files = {}
    for seed in sorted(glob.glob(os.path.join(SOURCE, 'fuzz', 'seeds', '*'))):
        with open(seed, 'rb') as f:
            files['seed ' + os.path.basename(seed)] = f.read()
    with open(SAMPLE, 'rb') as f:
        good = f.read()
    lines = good.split(b'\r\n')
    begin = next(i for i, line in enumerate(lines) if line.strip() == b'Begin Zandrel')
    body = b'\r\n'.join(line for line in lines[begin + 2:] if line.strip() and line.strip() != b'End Zandrel')
    frame = lambda text: b'Begin Zandrel\r\nVersion 3\r\n' + text + b'\r\nEnd Zandrel\r\n'
    middle = len(body) // 2
    files.update({
        'nothing at all': b'',
        'no begin': b'Version 3\r\n' + body + b'\r\nEnd Zandrel\r\n',
        'begin only': b'> Begin Zandrel\r\n',
        'no version item': b'Begin Zandrel\r\n' + body + b'\r\nEnd Zandrel\r\n',
        'no end': b'Begin Zandrel\r\nVersion 3\r\n' + body + b'\r\n',
        'end before the body': frame(b''),
        'garbled body': frame(body[:middle] + (b'Q' if body[middle:middle + 1] != b'Q' else b'R') + body[middle + 1:]),
        'truncated body': frame(body[:-8]),
        'half the file': good[:len(good) // 2],
        'binary noise': bytes(range(256)) * 8,
        'a later begin disarms': b'Begin Zandrel\r\nVersion Begin\r\n' + body + b'\r\nEnd Zandrel\r\n',
        'older without size': b'Begin Zandrel\r\nVersion 2000\r\nTireJump 1 1 0\r\n',
        'older with bad lines': b'Begin Zandrel\r\nVersion 2000\r\nDimensions 100 80\r\nTireJump 35 62 90\r\n'
                                b'Unheard 10 10 0\r\nAFrame ten 10 0\r\nAFrame 10\r\n'
                                b'AFrame 99999999999999999999999 10 0\r\nAFrame 274 10 0\r\nEnd Zandrel\r\n',
    })
    return files


class DamagedFiles(RigTestCase):
    def test_every_file_gives_a_message_or_a_course(self):
        r = self.rig
        outcomes = {}
        for index, (name, data) in enumerate(damaged_files().items()):
            with self.subTest(name):
                path = r.file('case%02d.vuv' % index)
                with open(path, 'wb') as f:
                    f.write(data)
                r.start(r.win(path))
                try:
                    outcomes[name] = self.outcome(path)
                finally:
                    r.kill()
        # The reader refuses what it cannot read, and a command-line file it
        # refused ends the program; what it can read opens, perhaps after a warning.
        for name, (messages, result) in outcomes.items():
            with self.subTest(name):
                if name.startswith('seed') or name == 'older with bad lines':
                    self.assertEqual(result, 'course', messages)
                else:
                    self.assertEqual(result, 'ended 0', messages)
                    self.assertEqual(len(messages), 1)

    def outcome(self, path):
        """(the messages shown, 'course' or 'ended CODE')."""
        r = self.rig
        title = os.path.basename(path)
        messages = []
        while True:
            seen = wait_until(lambda: 'ended' if not r.running() else 'message' if r.exists('dialog') else
                              'course' if title in r.mdi_titles() else None, 20)
            if seen != 'message':
                break
            text = r.ztest('msgbox-text')
            messages.append(text)
            r.screenshot(title.replace('.vuv', '-%d' % len(messages)))
            r.ztest('dlg-command', 1)
            wait_until(lambda: not r.running() or not r.exists('dialog') or r.ztest_rc('msgbox-text')[1] != text, 10)
        if seen == 'ended':
            return messages, 'ended %d' % r.wait_exit()
        # Still alive and answering: a new course opens by its key.
        wait_until(lambda: not r.exists(ABOUT_CLASS), 5)
        before = len(r.mdi_titles())
        r.key('ctrl+n')
        wait_until(lambda: len(r.mdi_titles()) == before + 1)
        return messages, 'course'



if __name__ == '__main__':
    main()
