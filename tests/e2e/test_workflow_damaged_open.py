"""Whatever file a user opens through File > Open, its name typed into the
common dialog, the real program answers with the reader's message or a
course, and stays usable: never a crash or a hang. The files are those of
test_workflow_damaged.py (see there), which opens them from the command
line."""
import os

from rig import ABOUT_CLASS, RigTestCase, main, wait_until
from test_workflow_damaged import answer_messages, write_cases

CLOSE, EXIT = 2057, 2076


class DamagedFilesOpened(RigTestCase):
    def test_every_file_through_the_open_dialog_gives_a_message_or_a_course(self):
        r = self.rig
        outcomes = {}
        for name, path, readable in write_cases(r):
            # A program that died on an earlier file is started again, so
            # that every file still gets its own answer.
            if not r.running():
                r.start()
                r.wait_frame()
                wait_until(lambda: r.mdi_titles() and not r.exists(ABOUT_CLASS))
                r.cmd(CLOSE)
                wait_until(lambda: not r.mdi_titles())
            outcomes[name] = (readable, self.open_by_dialog(path))
        for name, (readable, (messages, result)) in outcomes.items():
            with self.subTest(name):
                self.assertEqual(result, 'course' if readable else 'refused', messages)
                if not readable:
                    self.assertEqual(len(messages), 1)
        r.cmd(EXIT)
        self.assertEqual(r.wait_exit(), 0)

    def open_by_dialog(self, path):
        """(the messages shown, 'course', 'refused' or 'ended CODE') for a
        file opened by File > Open, its name typed into the common dialog
        (which starts in the program's folder, the test's). Then a new
        course must open by its key, and every course window is closed."""
        r = self.rig
        title = os.path.basename(path)
        r.key('ctrl+o')
        dialog = r.dialog('Open')
        r.focus(dialog)
        r.xdotool('type', '--delay', 20, title)
        r.xdotool('key', 'Return')
        r.wait_gone(dialog)
        messages, seen = answer_messages(r, title, True)
        if seen == 'ended':
            return messages, 'ended %d' % r.wait_exit()
        if seen == 'course':
            r.screenshot(title.replace('.vuv', '-course'))
        # Still answering: a new course opens by its key. Keys are handled in
        # turn, so by then a course the reader took after a warning is open.
        before = r.mdi_titles()
        r.key('ctrl+n')
        titles = wait_until(lambda: (lambda t: t if len(t) == len(before) + 1 else None)(r.mdi_titles()))
        for _ in titles:
            r.cmd(CLOSE)
        wait_until(lambda: not r.mdi_titles())
        return messages, 'course' if title in titles else 'refused'


if __name__ == '__main__':
    main()
