"""The rig's own test: every helper against a stand-in window structure
(rig_target.exe) and against Wine's notepad, so that a failing program test
is the program's fault and not the rig's."""
import os
import subprocess

from rig import TOOLS, RigTestCase, main, wait_equal, wait_until

STAND_IN = os.path.join(TOOLS, 'rig_target.exe')


class StandIn(RigTestCase):
    """The window queries and command posts on an MDI frame of the program's classes."""

    def setUp(self):
        super().setUp()
        self.rig.start(program=STAND_IN)
        self.rig.wait_frame()

    def status(self):
        return self.rig.text('statusbar')

    def test_windows_and_geometry(self):
        r = self.rig
        self.assertEqual(r.work_area(), (0, 0) + r.screen)
        self.assertEqual(r.rect(), (10, 10, 710, 510))
        self.assertEqual(r.placement(), ('normal', (10, 10, 710, 510)))
        self.assertEqual(r.minmax()['min'], (320, 245))
        self.assertEqual(r.count('Zandrel 3'), 1)
        self.assertEqual(r.count('CDocWindow'), 2)
        self.assertEqual(r.mdi_titles(), ['Course 2', 'Course 1'])
        r.ztest('move', 'frame', 50, 60, 500, 400)
        wait_until(lambda: r.rect() == (50, 60, 550, 460))
        r.ztest('show', 'frame', 'max')
        wait_equal(lambda: r.placement()[0], 'max')
        left, top, right, bottom = r.rect()
        self.assertTrue(left <= 0 and top <= 0 and right >= r.screen[0] and bottom >= r.screen[1])

    def test_commands_toolbars_and_list(self):
        r = self.rig
        self.assertEqual(r.tb_state(2052), {'enabled': True, 'hidden': False, 'checked': False, 'pressed': False})
        self.assertFalse(r.tb_state(2049)['enabled'])
        self.assertIsNone(r.tb_state(9999))
        self.assertEqual(r.ztest('tb-index', 2059), '2')
        r.cmd(2049)
        wait_until(lambda: self.status() == 'frame 2049')
        r.tool(2444)
        wait_until(lambda: self.status() == 'palette 2444')
        self.assertTrue(r.tb_state(2444, 'palette-toolbar')['enabled'])
        self.assertEqual(r.ztest('cb-items').split('\n'), ['AKC', 'UKC'])
        r.ztest('cb-select', 1)
        wait_until(lambda: self.status() == 'rule set 1')
        self.assertEqual(r.ztest('cb-cursel'), '1')

    def test_focus_and_real_input(self):
        r = self.rig
        r.focus_course()
        focused = r.ztest('focus-of').split('\t')
        self.assertEqual(focused[1], 'Static')
        self.assertEqual(focused[0], r.ztest('wait-class', 'view'))
        # Ctrl+F6 through X reaches the frame's MDI accelerators.
        r.key('ctrl+F6')
        wait_until(lambda: r.mdi_titles()[0] == 'Course 1')
        r.ztest('close', 'frame')
        self.assertEqual(r.wait_exit(), 0)


class Notepad(RigTestCase):
    """Keys, dialogs, message boxes and the clipboard on Wine's notepad."""

    def setUp(self):
        super().setUp()
        self.rig.start(program='notepad')
        self.rig.wait_window('Notepad')

    def edit_text(self):
        return self.rig.text('Notepad>Edit')

    def test_typing_clipboard_and_message_box(self):
        r = self.rig
        r.type('hello rig')
        wait_equal(self.edit_text, 'hello rig')
        r.key('ctrl+a', 'ctrl+c')
        wait_until(lambda: r.ztest_rc('clip-unicode') == (0, 'hello rig'))
        self.assertIn('13\tCF_UNICODETEXT', r.ztest('clip-formats').split('\n'))
        source = r.file('clip.txt')
        with open(source, 'w', encoding='utf-8') as f:
            f.write('from a file \u00e9')
        r.ztest('clip-set-text', r.win(source))
        self.assertEqual(r.ztest('clip-unicode'), 'from a file \u00e9')
        r.key('ctrl+v')
        wait_equal(self.edit_text, 'from a file \u00e9')
        # Closing asks about the changes; Cancel keeps notepad.
        r.ztest('close', 'Notepad')
        text = r.message_box()
        self.assertIn('Untitled', text)
        buttons = {c['id']: c['text'] for c in r.dialog_controls() if c['class'].lower() == 'button'}
        self.assertIn(2, buttons)
        r.click_button(2)
        r.wait_gone('dialog')
        self.assertTrue(r.running())
        self.assertTrue(os.path.exists(r.screenshot('notepad', 'Notepad')))

    def test_dialog_controls(self):
        r = self.rig
        r.key('ctrl+f')
        r.dialog('Find')
        controls = {c['id']: c for c in r.dialog_controls('Find')}
        self.assertEqual(controls[1]['enabled'], False)   # Find Next waits for a text
        r.set_control(1152, 'needle', 'Find')
        self.assertEqual({c['id']: c for c in r.dialog_controls('Find')}[1152]['text'], 'needle')
        self.assertIn(controls[1041]['checked'], (0, 1))     # "Match case" is a check box
        r.click_button(2, 'Find')
        r.wait_gone('=Find')


class Shell(RigTestCase):
    """The registry, the stand-in browser, DDE without a server, pictures on the clipboard."""

    def test_registry_round_trip(self):
        r = self.rig
        key = r'HKCU\Software\Tavrin\Zandrel 3'
        r.reg_add(key, 'MDIleft', -5)
        r.reg_add(key, 'File1', r'C:\a b\c.vuv')
        self.assertEqual(r.reg_query(key), {'MDIleft': -5, 'File1': r'C:\a b\c.vuv'})
        self.assertEqual(r.reg_query(key, 'MDIleft'), -5)
        self.assertIsNone(r.reg_query(key, 'MDItop'))
        r.reg_delete(key, 'MDIleft')
        self.assertEqual(r.reg_query(key), {'File1': r'C:\a b\c.vuv'})

    def test_urllog_and_dde(self):
        r = self.rig
        r.register_urllog()
        r.ztest('shellexec', 'open', 'http://example.org/a?b=c')
        wait_equal(r.urllog, ['http://example.org/a?b=c'])
        self.assertEqual(r.ztest_rc('dde-exec', 'Zandrel', 'System', '[open("x")]'), (3, 'no-server'))

    def test_clipboard_pictures(self):
        r = self.rig
        bmp = r.file('red.bmp')
        subprocess.check_call(['convert', '-size', '5x3', 'xc:red', '-type', 'TrueColor', 'BMP3:' + bmp])
        with open(bmp, 'rb') as f:
            original = f.read()
        dib = r.file('red.dib')
        with open(dib, 'wb') as f:
            f.write(original[14:])
        r.ztest('clip-set-format', 'CF_DIB', r.win(dib))
        out = r.file('back.bmp')
        self.assertEqual(r.ztest('clip-dib', r.win(out)), '5 3 24')
        with open(out, 'rb') as f:
            self.assertEqual(f.read(), original)
        # Windows makes the other picture formats of a DIB on demand.
        self.assertIn('CF_BITMAP', r.ztest('clip-formats'))


if __name__ == '__main__':
    main()
