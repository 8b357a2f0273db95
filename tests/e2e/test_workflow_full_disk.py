"""A save to a full disk: the program says so, and the file saved before
is still there as it was."""
import os
import subprocess

from rig import ABOUT_CLASS, RigTestCase, main, wait_until

PALETTE = 'palette-toolbar'


class FullDisk(RigTestCase):
    def mount_small_disk(self):
        disk = self.rig.file('disk')
        os.makedirs(disk, exist_ok=True)
        if subprocess.call(['mount', '-t', 'tmpfs', '-o', 'size=512k', 'tmpfs', disk],
                           stderr=subprocess.DEVNULL):
            image = self.rig.file('disk.img')
            subprocess.check_call(['truncate', '-s', '1M', image])
            subprocess.check_call(['mkfs.ext2', '-q', '-F', image])
            if subprocess.call(['mount', '-o', 'loop', image, disk]):
                self.skipTest('no small volume can be mounted here')
        self.addCleanup(subprocess.call, ['umount', '-l', disk])
        return disk

    def place(self, tool, x, y):
        r = self.rig
        r.click_button_of(tool, PALETTE)
        # Kinds whose properties are shown when the tool is chosen: taken as proposed.
        if wait_until(lambda: 'dialog' if r.exists('dialog') else r.tb_state(tool, PALETTE)['checked']) == 'dialog':
            r.ztest('dlg-command', [c for c in r.dialog_controls() if c['text'] == 'OK'][0]['id'])
            r.wait_gone('dialog')
        wait_until(lambda: r.tb_state(tool, PALETTE)['checked'])
        r.click(x, y)
        wait_until(lambda: r.title().endswith('*'))

    def test_a_save_to_a_full_disk_keeps_the_previous_file(self):
        r = self.rig
        disk = self.mount_small_disk()
        course = os.path.join(disk, 'course.vuv')
        r.start()
        r.wait_frame()
        wait_until(lambda: not r.exists(ABOUT_CLASS), 5)
        wait_until(r.mdi_titles)
        left, top, right, bottom = r.client_rect('view')
        self.place(2506, left + 100, top + 100)
        r.cmd(2061)
        r.answer_file_dialog(course)
        wait_until(lambda: r.title() == 'course.vuv')
        with open(course, 'rb') as f:
            saved = f.read()
        # Fill the disk to its last byte.
        filler = os.open(os.path.join(disk, 'filler'), os.O_WRONLY | os.O_CREAT)
        try:
            for size in (4096, 1):
                while True:
                    try:
                        os.write(filler, b'\0' * size)
                    except OSError:
                        break
        finally:
            os.close(filler)
        for i in range(1, 6):
            self.place(2444, left + 100 + 60 * i, top + 200)
        r.key('ctrl+s', spec='frame')
        message = r.message_box()
        r.screenshot('full-disk')
        r.ztest('dlg-command', 1)
        wait_until(lambda: not r.exists('dialog'))
        self.assertTrue(r.running())
        with open(course, 'rb') as f:
            self.assertEqual(f.read(), saved, message)
        # The course is still marked changed in its window.
        self.assertIn('could not be written', message)
        self.assertTrue(r.title().endswith('*'))


if __name__ == '__main__':
    main()
