"""The print dialog as a user drives it, against the PostScript test printer
whose jobs go to files: its course list and buttons, what a page of
several cells and several copies prints (read by Ghostscript), Cancel, and
the preview's sheet after Print Setup turned the paper."""
import os
import shutil
import subprocess

from rig import EXAMPLES, RigTestCase, main, wait_equal, wait_until

PRINT, PRINT_SETUP = 2072, 2074
COURSE_LIST, ADD, CLEAR, PREVIEW, COPIES = 1000, 1001, 1002, 1003, 1154


def ink_rows(pgm_path):
    """For each pixel row of a binary PGM, whether it holds any ink."""
    with open(pgm_path, 'rb') as f:
        data = f.read()
    # Header words (P5, width, height, maximum), comments left out.
    words, pos = [], 0
    while len(words) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b'#':
            pos = data.index(b'\n', pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        words.append(data[pos:end])
        pos = end
    width, height = int(words[1]), int(words[2])
    pixels = data[pos + 1:pos + 1 + width * height]
    return [min(pixels[y * width:(y + 1) * width]) < 128 for y in range(height)]


def ink_blocks(rows):
    """The runs of inked rows, ignoring gaps of a few rows."""
    blocks, start, gap = [], None, 0
    for y, inked in enumerate(rows + [False] * 6):
        if inked:
            if start is None:
                start = y
            gap = 0
        elif start is not None:
            gap += 1
            if gap > 5:
                blocks.append((start, y - gap))
                start = None
    return blocks


class Printing(RigTestCase):
    desktop = True

    def setUp(self):
        super().setUp()
        r = self.rig
        r.ztest('add-test-printer')
        for name in ('standard.vuv', 'ukc.vuv'):
            shutil.copy(os.path.join(EXAMPLES, name), r.file(name))
        r.start(r.win(r.file('standard.vuv')))
        r.wait_frame()
        wait_equal(r.title, 'standard.vuv')
        r.cmd(2053)
        r.answer_file_dialog(r.file('ukc.vuv'))
        wait_equal(lambda: len(r.mdi_titles()), 2)
        r.key('ctrl+F6')
        wait_equal(r.title, 'standard.vuv')
        self.jobs = 0

    def open_dialog(self):
        """The print dialog of the active course, its next job routed to a
        file of its own; answers (dialog, job path)."""
        r = self.rig
        self.jobs += 1
        job = r.file('job%d.ps' % self.jobs)
        r.ztest('route-printer', r.win(job))
        r.cmd(PRINT)
        return r.dialog('Print'), job

    def enabled(self, dialog, control):
        return next(c['enabled'] for c in self.rig.dialog_controls(dialog) if c['id'] == control)

    def choose(self, dialog, name):
        r = self.rig
        items = r.ztest('cb-items', '%s#%d' % (dialog, COURSE_LIST)).split('\n')
        r.ztest('cb-select', '%s#%d' % (dialog, COURSE_LIST), items.index(name))
        wait_until(lambda: self.enabled(dialog, ADD))

    def print_job(self, dialog, job, pages):
        """OK, then the job read by Ghostscript: answers the ink blocks of its first page."""
        r = self.rig
        r.click_button(1, dialog)
        r.wait_gone(dialog)
        def finished():
            if not os.path.exists(job):
                return False
            with open(job, 'rb') as f:
                return f.read().rstrip().endswith(b'%%EOF')

        wait_until(finished, 30)
        with open(job, 'rb') as f:
            self.assertEqual(f.read().count(b'%%Page:'), pages)
        page = job[:-3] + '.pgm'
        subprocess.run(['gs', '-q', '-dNOPAUSE', '-dBATCH', '-dSAFER', '-sDEVICE=pgmraw', '-r20', '-dFirstPage=1',
                        '-dLastPage=1', '-sOutputFile=' + page, job], check=True, timeout=120)
        return ink_blocks(ink_rows(page))

    def test_the_course_list_and_its_buttons(self):
        r = self.rig
        dialog, job = self.open_dialog()
        self.assertEqual(r.ztest('text', dialog), 'Print')
        self.assertEqual(r.ztest('cb-items', '%s#%d' % (dialog, COURSE_LIST)).split('\n'),
                         ['(Empty space)', 'standard.vuv', 'ukc.vuv'])
        self.assertFalse(self.enabled(dialog, ADD))
        self.choose(dialog, 'ukc.vuv')
        # An empty page cannot be printed.
        r.click_button(CLEAR, dialog)
        wait_until(lambda: not self.enabled(dialog, 1))
        r.click_button(ADD, dialog)
        wait_until(lambda: self.enabled(dialog, 1))
        r.screenshot('print dialog')
        # Cancel prints nothing.
        r.click_button(2, dialog)
        r.wait_gone(dialog)
        r.ztest('send', 'frame', 0, 0, 0)
        self.assertFalse(os.path.exists(job))

    def test_two_cells_on_one_page_and_two_copies(self):
        r = self.rig
        # The same course twice on a cleared page: one sheet, two drawings.
        dialog, job = self.open_dialog()
        r.click_button(CLEAR, dialog)
        self.choose(dialog, 'standard.vuv')
        r.click_button(ADD, dialog)
        r.click_button(ADD, dialog)
        self.assertEqual(len(self.print_job(dialog, job, 1)), 2)
        # One cell fills the sheet: one drawing; two copies, two sheets.
        dialog, job = self.open_dialog()
        r.click_button(CLEAR, dialog)
        self.choose(dialog, 'standard.vuv')
        r.click_button(ADD, dialog)
        r.set_control(COPIES, '2', dialog)
        self.assertEqual(len(self.print_job(dialog, job, 2)), 1)

    def preview_sheet(self, dialog, name):
        """(width, height) of the white sheet in the dialog's preview."""
        r = self.rig
        left, top, right, bottom = r.rect('%s#%d' % (dialog, PREVIEW))
        shot = r.screenshot(name)
        crop = r.file(name + '-sheet.png')
        subprocess.run(['convert', shot, '-crop', '%dx%d+%d+%d' % (right - left, bottom - top, left, top), '+repage',
                        '-fill', 'black', '+opaque', 'white', '-trim', crop], check=True, timeout=60)
        size = subprocess.run(['identify', '-format', '%w %h', crop], stdout=subprocess.PIPE, check=True,
                              timeout=60).stdout.decode().split()
        return int(size[0]), int(size[1])

    def test_the_preview_follows_the_paper_chosen_in_print_setup(self):
        r = self.rig
        dialog, job = self.open_dialog()
        width, height = self.preview_sheet(dialog, 'portrait')
        self.assertGreater(height, width)
        r.click_button(2, dialog)
        r.wait_gone(dialog)
        # Print Setup: landscape (the system dialog's radio button 1057).
        r.cmd(PRINT_SETUP)
        setup = r.dialog()
        r.click_button(1057, setup)
        wait_until(lambda: next(c['checked'] for c in r.dialog_controls(setup) if c['id'] == 1057) == 1)
        r.click_button(1, setup)
        r.wait_gone(setup)
        dialog, job = self.open_dialog()
        width, height = self.preview_sheet(dialog, 'landscape')
        self.assertGreater(width, height)
        r.click_button(2, dialog)


if __name__ == '__main__':
    main()
