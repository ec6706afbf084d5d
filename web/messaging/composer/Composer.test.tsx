import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetAccount } from '../../core/accountScope/accountReset';
import * as api from '../../core/api/ApiClient';
import { applyLiveChange, trackLiveMessages } from '../../core/realtime';
import { useErrorBanner } from '../../core/notices/errorBanner';
import { useClientStore } from '../../core/store/ClientStore';
import { addFiles } from '../attachments/attachmentIntake';
import { usePendingAttachmentsStore } from '../attachments/pendingAttachmentsStore';
import { ChannelView } from '../channel/ChannelView';
import { messageRecord, signedInInChannel } from '../testing/fixtures';
import { loadDraftForChannel } from './composerController';
import { useComposerStore } from './composerStore';
import { followMessageTargets } from './messageTargets';

// The first render of the whole view loads the renderer and the icon set; a loaded machine needs headroom.
vi.setConfig({ testTimeout: 20_000 });

vi.mock('../attachments/attachmentIntake', () => ({ addFiles: vi.fn() }));

vi.mock('../../core/api/ApiClient', () => ({
  sendMessage: vi.fn(),
  sendTyping: vi.fn(),
  userProfile: vi.fn(),
}));

const input = () => screen.getByRole('textbox', { name: 'Сообщение' }) as HTMLTextAreaElement;
const type = (text: string) => fireEvent.change(input(), { target: { value: text } });
const press = (key: string) => fireEvent.keyDown(input(), { key });
const submit = () => fireEvent.submit(input().form!);

beforeEach(() => {
  vi.clearAllMocks();
  signedInInChannel();
  vi.mocked(api.sendTyping).mockResolvedValue(undefined);
  vi.mocked(api.sendMessage).mockImplementation(async (_token, channelId, content, replyTo) =>
    messageRecord(`sent-${content}`, {
      channel_id: channelId,
      author_id: 'u-1',
      content,
      reply_to_message_id: replyTo,
    }),
  );
});

afterEach(() => vi.useRealTimers());

describe('mention suggestions', () => {
  it('inserts the first suggestion on Enter without sending, and the send carries its token', async () => {
    render(<ChannelView />);
    type('привет @bor');
    expect(screen.getByRole('listbox', { name: 'Участники и роли' }).textContent).toContain('@boris');
    press('Enter');
    expect(input().value).toBe('привет @boris ');
    expect(screen.queryByRole('listbox', { name: 'Участники и роли' })).toBeNull();
    expect(api.sendMessage).not.toHaveBeenCalled();

    submit();
    await waitFor(() => expect(api.sendMessage).toHaveBeenCalledWith('t1', 'c1', 'привет <@u-2>', null, []));
  });

  it('closes the list on Escape and keeps the text', () => {
    render(<ChannelView />);
    type('@bo');
    press('Escape');
    expect(screen.queryByRole('listbox', { name: 'Участники и роли' })).toBeNull();
    expect(input().value).toBe('@bo');
  });

  it('replaces the ":" query with the first emoji on Tab and remembers it as recent', () => {
    render(<ChannelView />);
    type('ура :thumbs');
    press('Tab');
    expect(input().value).toBe('ура 👍');
    expect(JSON.parse(localStorage.getItem('velmora_recent_emojis') ?? '[]')).toEqual(['👍']);
  });

  it('picks a slash command with Tab, leaving room for its argument', () => {
    render(<ChannelView />);
    type('/sp');
    press('Tab');
    expect(input().value).toBe('/spoiler ');
  });
});

describe('typing announcements', () => {
  it('announces at most once per 3 s while typing, and at once after a send', async () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(100_000);
    render(<ChannelView />);
    type('п');
    vi.setSystemTime(102_999);
    type('пр');
    type('   ');
    expect(api.sendTyping).toHaveBeenCalledTimes(1);
    vi.setSystemTime(103_000);
    type('при');
    expect(api.sendTyping).toHaveBeenCalledTimes(2);

    vi.setSystemTime(103_500);
    await act(async () => submit());
    type('д');
    expect(api.sendTyping).toHaveBeenCalledTimes(3);
    expect(api.sendTyping).toHaveBeenLastCalledWith('t1', 'c1');
  });
});

describe('sending', () => {
  it('clears the composer before the answer and appends the answer once even when the frame came first', async () => {
    let answer!: (value: ReturnType<typeof messageRecord>) => void;
    vi.mocked(api.sendMessage).mockReturnValue(new Promise((resolve) => (answer = resolve)));
    render(<ChannelView />);
    type('привет');
    submit();
    expect(input().value).toBe('');
    expect(localStorage.getItem('velmora_draft_c1')).toBeNull();

    const sent = messageRecord('m-new', { author_id: 'u-1', content: 'привет' });
    act(() => useClientStore.getState().setMessages([sent]));
    await act(async () => answer(sent));
    expect(useClientStore.getState().messages).toEqual([sent]);
  });

  it('puts the text back after a failure but not the reply target', async () => {
    vi.mocked(api.sendMessage).mockRejectedValue(new Error('Слишком часто'));
    useClientStore.setState({ messages: [messageRecord('m1', { content: 'вопрос' })] });
    render(<ChannelView />);
    act(() => useComposerStore.setState({ replyTargetId: 'm1' }));
    expect(screen.getByText('Ответ: вопрос')).toBeTruthy();
    type('ответ');
    await act(async () => submit());

    expect(api.sendMessage).toHaveBeenCalledWith('t1', 'c1', 'ответ', 'm1', []);
    expect(input().value).toBe('ответ');
    expect(localStorage.getItem('velmora_draft_c1')).toBe('ответ');
    expect(screen.queryByText('Ответ: вопрос')).toBeNull();
    expect(useErrorBanner.getState().text).toBe('Слишком часто');
  });

  it('keeps what was typed while a failed send was out, after the text it puts back', async () => {
    let fail!: (error: Error) => void;
    vi.mocked(api.sendMessage).mockReturnValue(new Promise((_resolve, reject) => (fail = reject)));
    render(<ChannelView />);
    type('первое');
    submit();
    type('второе');
    await act(async () => fail(new Error('Сервис недоступен')));
    expect(input().value).toBe('первое второе');
    expect(localStorage.getItem('velmora_draft_c1')).toBe('первое второе');
  });

  it('puts the files of a failed send back first and keeps the tray at ten with those added meanwhile', async () => {
    const file = (name: string) => ({
      id: name,
      name,
      size: 1,
      type: 'text/plain',
      url: '',
      spoiler: false,
      uploadedUrl: `https://files.test/${name}`,
      uploadError: null,
    });
    const sent = ['s1', 's2', 's3', 's4', 's5', 's6'];
    const added = ['a1', 'a2', 'a3', 'a4', 'a5', 'a6', 'a7', 'a8', 'a9', 'a10'];
    let fail!: (error: Error) => void;
    vi.mocked(api.sendMessage).mockReturnValue(new Promise((_resolve, reject) => (fail = reject)));
    usePendingAttachmentsStore.getState().setPending(sent.map(file));
    render(<ChannelView />);
    submit();
    await waitFor(() => expect(api.sendMessage).toHaveBeenCalled());
    act(() => usePendingAttachmentsStore.getState().setPending(added.map(file)));
    await act(async () => fail(new Error('Сервис недоступен')));
    expect(usePendingAttachmentsStore.getState().pending.map((entry) => entry.id)).toEqual([
      ...sent,
      ...added.slice(0, 4),
    ]);
    act(() => usePendingAttachmentsStore.getState().setPending([]));
  });

  it('hands the answer to the load of a channel just opened, not to the previous channel’s list', async () => {
    useClientStore.setState({ messages: [messageRecord('old', { channel_id: 'c2' })] });
    const tracking = trackLiveMessages('c1');
    render(<ChannelView />);
    type('привет');
    await act(async () => submit());
    expect(useClientStore.getState().messages.map((message) => message.id)).toEqual(['old']);
    expect(tracking.merge([messageRecord('m1')]).map((message) => message.id)).toEqual(['m1', 'sent-привет']);
  });

  it('forwards a listed message as header and quote, with nothing typed, until the forward is cancelled', async () => {
    useClientStore.setState({ messages: [messageRecord('m1', { content: 'строка 1\nстрока 2' })] });
    render(<ChannelView />);
    const sendButton = screen.getByRole('button', { name: 'Отправить' }) as HTMLButtonElement;
    const forward = () => {
      fireEvent.contextMenu(document.querySelector('.message-row[data-message-id="m1"]')!);
      fireEvent.click(screen.getByRole('menuitem', { name: 'Переслать' }));
    };
    forward();
    expect(document.querySelector('.forward-preview')?.textContent).toBe('Пересылка: строка 1\nстрока 2');
    fireEvent.click(screen.getByRole('button', { name: 'Отменить пересылку' }));
    expect(document.querySelector('.forward-preview')).toBeNull();
    expect(sendButton.disabled).toBe(true);

    forward();
    expect(sendButton.disabled).toBe(false);
    await act(async () => submit());
    expect(api.sendMessage).toHaveBeenCalledWith(
      't1',
      'c1',
      'Пересланное сообщение:\n\n> строка 1\n> строка 2',
      null,
      [],
    );
    expect(document.querySelector('.forward-preview')).toBeNull();
  });

  it.each([
    [
      { uploadedUrl: null, uploadError: 'слишком большой' },
      'Файл «a.png» не загрузился: слишком большой. Уберите его или попробуйте снова.',
    ],
    [{ uploadedUrl: null, uploadError: null }, 'Файлы ещё загружаются — секунду.'],
  ])('refuses to send with an attachment in state %j', async (state, text) => {
    const { usePendingAttachmentsStore } = await import('../attachments/pendingAttachmentsStore');
    usePendingAttachmentsStore.setState({
      pending: [{ id: 'p1', name: 'a.png', size: 1, type: 'image/png', url: '', spoiler: false, ...state }],
    });
    render(<ChannelView />);
    type('подпись');
    await act(async () => submit());
    expect(api.sendMessage).not.toHaveBeenCalled();
    expect(useErrorBanner.getState().text).toBe(text);
    expect(input().value).toBe('подпись');
  });

  it('releases the previews of sent files and shows them from the uploaded copies', async () => {
    const revoke = vi.spyOn(URL, 'revokeObjectURL').mockImplementation(() => undefined);
    const { usePendingAttachmentsStore } = await import('../attachments/pendingAttachmentsStore');
    const uploaded = 'http://service.test/uploads/a.png';
    usePendingAttachmentsStore.setState({
      pending: [
        {
          ...{ id: 'p1', name: 'a.png', size: 1, type: 'image/png', spoiler: false },
          ...{ url: 'blob:preview-a', uploadedUrl: uploaded, uploadError: null },
        },
      ],
    });
    render(<ChannelView />);
    await act(async () => submit());

    expect(revoke).toHaveBeenCalledWith('blob:preview-a');
    expect(usePendingAttachmentsStore.getState().pending).toEqual([]);
    expect(document.querySelector<HTMLImageElement>('.attachment-image img')?.src).toBe(uploaded);
  });

  it.each([
    ['fails', () => Promise.reject(new Error('Сервис недоступен'))],
    ['succeeds', () => Promise.resolve(messageRecord('late', { author_id: 'u-1', content: 'секрет' }))],
  ])('changes nothing for the next account when the send %s after signing out', async (_case, answer) => {
    let settle!: () => void;
    const held = new Promise<void>((done) => (settle = done));
    vi.mocked(api.sendMessage).mockImplementation(async () => {
      await held;
      return answer();
    });
    render(<ChannelView />);
    type('секрет');
    submit();
    act(() => resetAccount());
    await act(async () => settle());

    expect(useComposerStore.getState().draft).toBe('');
    expect(localStorage.getItem('velmora_draft_c1')).toBeNull();
    expect(useErrorBanner.getState().text).toBeNull();
    expect(useClientStore.getState().messages).toEqual([]);
  });

  it('disables the send button over the limit', () => {
    render(<ChannelView />);
    const send = screen.getByRole('button', { name: 'Отправить' }) as HTMLButtonElement;
    type('я'.repeat(4000));
    expect(send.disabled).toBe(false);
    type('я'.repeat(4001));
    expect(send.disabled).toBe(true);
    expect(document.querySelector('.composer-counter.is-over')?.textContent).toBe(
      '4001/4000 · лимит превышен',
    );
    expect(input().maxLength).toBe(4001);
  });
});

describe('reply and forward targets', () => {
  const pick = (entry: string) => {
    fireEvent.contextMenu(document.querySelector('.message-row[data-message-id="m1"]')!);
    fireEvent.click(screen.getByRole('menuitem', { name: entry }));
  };
  const deleteM1 = () =>
    applyLiveChange({ op: 'message.delete', message: messageRecord('m1', { content: 'вопрос' }) });
  const reloadWithoutM1 = () => useClientStore.getState().setMessages([messageRecord('m2')]);

  it.each([
    ['deleted', deleteM1],
    ['missing from a reload', reloadWithoutM1],
  ])('a forward whose source is %s is dropped and an empty composer cannot send', async (_case, lose) => {
    const stop = followMessageTargets();
    try {
      useClientStore.setState({ messages: [messageRecord('m1', { content: 'вопрос' })] });
      render(<ChannelView />);
      const sendButton = screen.getByRole('button', { name: 'Отправить' }) as HTMLButtonElement;
      pick('Переслать');
      expect(sendButton.disabled).toBe(false);
      act(lose);
      expect(document.querySelector('.forward-preview')).toBeNull();
      expect(useComposerStore.getState().forwardSourceId).toBeNull();
      expect(sendButton.disabled).toBe(true);
      await act(async () => submit());
      expect(api.sendMessage).not.toHaveBeenCalled();
    } finally {
      stop();
    }
  });

  it('a reply whose target is deleted is dropped, and the text goes as an ordinary message', async () => {
    const stop = followMessageTargets();
    try {
      useClientStore.setState({ messages: [messageRecord('m1', { content: 'вопрос' })] });
      render(<ChannelView />);
      pick('Ответить');
      type('ответ');
      act(deleteM1);
      expect(document.querySelector('.reply-preview')).toBeNull();
      await act(async () => submit());
      expect(api.sendMessage).toHaveBeenCalledWith('t1', 'c1', 'ответ', null, []);
    } finally {
      stop();
    }
  });
});

describe('messages of several lines', () => {
  const keyDown = (init: KeyboardEventInit) => fireEvent.keyDown(input(), { key: 'Enter', ...init });

  it('sends the text with its line feeds on Enter', async () => {
    render(<ChannelView />);
    type('```js\nconst x = 42;\nconsole.log(x);\n```');
    expect(keyDown({})).toBe(false);
    await waitFor(() =>
      expect(api.sendMessage).toHaveBeenCalledWith(
        't1',
        'c1',
        '```js\nconst x = 42;\nconsole.log(x);\n```',
        null,
        [],
      ),
    );
  });

  it.each<[string, KeyboardEventInit]>([
    ['Shift+Enter', { shiftKey: true }],
    ['Enter that ends an input method composition', { isComposing: true }],
  ])('%s leaves the key to the text box and sends nothing', async (_, init) => {
    render(<ChannelView />);
    type('строка1');
    expect(keyDown(init)).toBe(true);
    await act(async () => undefined);
    expect(api.sendMessage).not.toHaveBeenCalled();
    expect(input().value).toBe('строка1');
  });

  it('Enter with a suggestion list open picks, and Shift+Enter there is still a line feed', () => {
    render(<ChannelView />);
    type('/sh');
    expect(keyDown({ shiftKey: true })).toBe(true);
    expect(input().value).toBe('/sh');
    expect(keyDown({})).toBe(false);
    expect(input().value).toBe('/shrug');
    expect(api.sendMessage).not.toHaveBeenCalled();
  });

  it('keeps a draft of several lines across a channel switch and a reload', () => {
    const { unmount } = render(<ChannelView />);
    type('строка1\nстрока2\n\n- пункт');
    act(() => {
      useClientStore.getState().setActiveChannelId('c2');
      loadDraftForChannel('c2');
    });
    act(() => {
      useClientStore.getState().setActiveChannelId('c1');
      loadDraftForChannel('c1');
    });
    expect(input().value).toBe('строка1\nстрока2\n\n- пункт');

    unmount();
    signedInInChannel();
    render(<ChannelView />);
    act(() => loadDraftForChannel('c1'));
    expect(input().value).toBe('строка1\nстрока2\n\n- пункт');
  });
});

describe('drafts', () => {
  it('restores each channel draft when switching away and back, and clears the reply target', () => {
    render(<ChannelView />);
    type('для общего');
    act(() => {
      useComposerStore.setState({ replyTargetId: 'm1' });
      useClientStore.getState().setActiveChannelId('c2');
      loadDraftForChannel('c2');
    });
    expect(input().value).toBe('');
    expect(useComposerStore.getState().replyTargetId).toBeNull();
    type('для флуда');
    act(() => {
      useClientStore.getState().setActiveChannelId('c1');
      loadDraftForChannel('c1');
    });
    expect(input().value).toBe('для общего');
    expect(localStorage.getItem('velmora_draft_c2')).toBe('для флуда');
  });

  it('removes the stored draft once the text is only white space', () => {
    render(<ChannelView />);
    type('  x ');
    expect(localStorage.getItem('velmora_draft_c1')).toBe('  x ');
    type('   ');
    expect(localStorage.getItem('velmora_draft_c1')).toBeNull();
  });
});

describe('files', () => {
  const handedOver = (call: number) =>
    vi.mocked(addFiles).mock.calls[call]![0].map((file) => [file.name, file.type]);

  it('hands pasted, dropped and chosen files to the intake, a pasted screenshot under a dated name', () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date(2026, 2, 5, 9, 7, 2));
    render(<ChannelView />);
    const screenshot = new File(['x'], 'image.png', { type: 'image/png' });
    expect(fireEvent.paste(input(), { clipboardData: { files: [screenshot] } })).toBe(false);
    expect(handedOver(0)).toEqual([['Снимок 05.03.2026, 09:07:02.png', 'image/png']]);

    const plan = new File(['y'], 'план.pdf', { type: 'application/pdf' });
    fireEvent.drop(input().form!, { dataTransfer: { files: [plan] } });
    expect(handedOver(1)).toEqual([['план.pdf', 'application/pdf']]);

    const chooser = input().form!.querySelector<HTMLInputElement>('input[type="file"]')!;
    Object.defineProperty(chooser, 'files', { value: [plan], configurable: true });
    fireEvent.change(chooser);
    expect(handedOver(2)).toEqual([['план.pdf', 'application/pdf']]);
    expect(chooser.value).toBe('');
  });

  it('lets a paste without files insert its text', () => {
    render(<ChannelView />);
    expect(fireEvent.paste(input(), { clipboardData: { files: [] } })).toBe(true);
    expect(addFiles).not.toHaveBeenCalled();
  });
});
