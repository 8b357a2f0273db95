"""Whatever file a user opens from the command line, the real program answers
with the reader's message or a course, and stays usable: never a crash or a
hang (test_workflow_damaged_open.py opens the same files by File > Open). The files are the fuzz target's seeds (those
kept in fuzz/seeds and those its seed writer makes) and damaged forms of a
sample. There is no saved fuzz corpus in the tree; the fuzzer keeps its own
in the build folder.

Of the seed writer's serial byte strings (kind-ID.bin, one per kind) only
all-kinds.bin and the lowest kind's are opened: none is a course text, so
the reader refuses each at its first line the same way."""
import glob
import os

from rig import ABOUT_CLASS, EXAMPLES, SOURCE, TOOLS, RigTestCase, main, wait_until

SAMPLE = os.path.join(EXAMPLES, 'standard.vuv')
SEED_WRITER = os.path.join(TOOLS, 'course_seeds.exe')


def written_seeds(rig):
    """{file name: bytes} the seed writer makes, by the rule above."""
    folder = rig.file('seeds')
    os.makedirs(folder, exist_ok=True)
    rig.wine(SEED_WRITER, rig.win(folder))
    kinds = sorted(glob.glob(os.path.join(folder, 'kind-*.bin')),
                   key=lambda p: int(os.path.basename(p)[5:-4]))
    chosen = sorted(glob.glob(os.path.join(folder, '*.vuv'))) + [os.path.join(folder, 'all-kinds.bin')] + kinds[:1]
    seeds = {}
    for path in chosen:
        with open(path, 'rb') as f:
            seeds[os.path.basename(path)] = f.read()
    return seeds


def damaged_files(rig):
    """[(name, bytes, readable)]: the seeds, then the sample cut, garbled and
    misframed. readable: the reader gives a course (perhaps after a warning)
    rather than refusing the file."""
    files = []
    for seed in sorted(glob.glob(os.path.join(SOURCE, 'fuzz', 'seeds', '*'))):
        with open(seed, 'rb') as f:
            files.append(('seed ' + os.path.basename(seed), f.read(), True))
    for name, data in written_seeds(rig).items():
        files.append(('seed ' + name, data, name.endswith('.vuv')))
    with open(SAMPLE, 'rb') as f:
        good = f.read()
    lines = good.split(b'\r\n')
    begin = next(i for i, line in enumerate(lines) if line.strip() == b'Begin Zandrel')
    body = b'\r\n'.join(line for line in lines[begin + 2:] if line.strip() and line.strip() != b'End Zandrel')
    frame = lambda text: b'Begin Zandrel\r\nVersion 3\r\n' + text + b'\r\nEnd Zandrel\r\n'
    middle = len(body) // 2
    files += [
        ('nothing at all', b'', False),
        ('no begin', b'Version 3\r\n' + body + b'\r\nEnd Zandrel\r\n', False),
        ('begin only', b'> Begin Zandrel\r\n', False),
        ('no version item', b'Begin Zandrel\r\n' + body + b'\r\nEnd Zandrel\r\n', False),
        ('no end', b'Begin Zandrel\r\nVersion 3\r\n' + body + b'\r\n', False),
        ('end before the body', frame(b''), False),
        ('garbled body', frame(body[:middle] + (b'Q' if body[middle:middle + 1] != b'Q' else b'R') +
                               body[middle + 1:]), False),
        ('truncated body', frame(body[:-8]), False),
        ('half the file', good[:len(good) // 2], False),
        ('binary noise', bytes(range(256)) * 8, False),
        ('a later begin disarms', b'Begin Zandrel\r\nVersion Begin\r\n' + body + b'\r\nEnd Zandrel\r\n', False),
        ('older without size', b'Begin Zandrel\r\nVersion 2000\r\nTireJump 1 1 0\r\n', False),
        ('older with bad lines', b'Begin Zandrel\r\nVersion 2000\r\nDimensions 100 80\r\nTireJump 35 62 90\r\n'
                                 b'Unheard 10 10 0\r\nAFrame ten 10 0\r\nAFrame 10\r\n'
                                 b'AFrame 99999999999999999999999 10 0\r\nAFrame 274 10 0\r\nEnd Zandrel\r\n', True),
    ]
    return files


def write_cases(rig):
    """[(name, path, readable)] with every file written to the test's folder."""
    cases = []
    for index, (name, data, readable) in enumerate(damaged_files(rig)):
        path = rig.file('case%02d.vuv' % index)
        with open(path, 'wb') as f:
            f.write(data)
        cases.append((name, path, readable))
    return cases


def answer_messages(rig, title, settled_without_course):
    """Answers every message the program shows about the course file titled
    title, keeping a screenshot of each, until the course opens or the
    program ends. settled_without_course: the first quiet moment after a
    message also ends the wait. Answers (the messages' texts, 'quiet' for
    the quiet moment, 'course' or 'ended')."""
    r = rig
    messages = []
    while True:
        seen = wait_until(lambda: 'ended' if not r.running() else 'message' if r.exists('dialog') else
                          'course' if title in r.mdi_titles() else
                          'quiet' if messages and settled_without_course else None, 20)
        if seen != 'message':
            return messages, seen
        text = r.ztest('msgbox-text')
        messages.append(text)
        r.screenshot(title.replace('.vuv', '-%d' % len(messages)))
        r.ztest('dlg-command', 1)
        wait_until(lambda: not r.running() or not r.exists('dialog') or r.ztest_rc('msgbox-text')[1] != text, 10)


class DamagedFiles(RigTestCase):
    def test_every_file_on_the_command_line_gives_a_message_or_a_course(self):
        r = self.rig
        outcomes = {}
        for name, path, readable in write_cases(r):
            r.start(r.win(path))
            try:
                outcomes[name] = (readable, self.outcome(path))
            finally:
                r.kill()
        # A command-line file the reader refused ends the program; what it
        # can read opens, perhaps after a warning.
        for name, (readable, (messages, result)) in outcomes.items():
            with self.subTest(name):
                if readable:
                    self.assertEqual(result, 'course', messages)
                else:
                    self.assertEqual(result, 'ended 0', messages)
                    self.assertEqual(len(messages), 1)

    def outcome(self, path):
        """(the messages shown, 'course' or 'ended CODE') for a file given on
        the command line."""
        r = self.rig
        title = os.path.basename(path)
        messages, seen = answer_messages(r, title, False)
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
