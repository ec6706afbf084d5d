import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { TextPromptDialog, type TextPromptDialogProps } from './TextPromptDialog';

function renderPrompt(props: Partial<TextPromptDialogProps> = {}) {
  const onSubmit = vi.fn<TextPromptDialogProps['onSubmit']>();
  const onClose = vi.fn();
  render(
    <TextPromptDialog title="Тема канала" label="Тема" onSubmit={onSubmit} onClose={onClose} {...props} />,
  );
  const field = screen.getByLabelText('Тема');
  const type = (text: string) => fireEvent.change(field, { target: { value: text } });
  return { onSubmit: props.onSubmit ?? onSubmit, onClose, type };
}

describe('TextPromptDialog', () => {
  it('submits the trimmed value, shows the saving state and closes on success', async () => {
    let finish!: () => void;
    const onSubmit = vi.fn(() => new Promise<void>((done) => (finish = done)));
    const { onClose, type } = renderPrompt({ onSubmit });
    type('  новая тема  ');
    fireEvent.click(screen.getByRole('button', { name: 'Сохранить' }));
    expect(onSubmit).toHaveBeenCalledWith('новая тема');
    expect((screen.getByRole('button', { name: 'Сохранение...' }) as HTMLButtonElement).disabled).toBe(true);
    finish();
    await waitFor(() => expect(onClose).toHaveBeenCalledOnce());
  });

  it.each([
    [{ multiline: true }, 'TEXTAREA', null],
    [{ inputType: 'url' }, 'INPUT', 'url'],
    [{}, 'INPUT', 'text'],
  ] as const)('draws the field for %o as %s of type %s', (props, tag, inputType) => {
    renderPrompt({
      ...props,
      icon: <svg data-testid="prompt-icon" />,
      initialValue: 'Общий',
      placeholder: 'Название',
      maxLength: 64,
      hint: 'До 64 символов',
    });
    const field = screen.getByLabelText('Тема') as HTMLInputElement;
    expect([field.tagName, field.getAttribute('type')]).toEqual([tag, inputType]);
    expect([field.value, field.placeholder, field.maxLength]).toEqual(['Общий', 'Название', 64]);
    expect(screen.getByText('До 64 символов')).toBeTruthy();
    expect(screen.getByTestId('prompt-icon')).toBeTruthy();
    expect(screen.getByRole('dialog', { name: 'Тема канала' })).toBeTruthy();
  });

  it.each([
    [new Error('Название занято'), 'Название занято'],
    [new Error(''), 'Не удалось сохранить'],
    ['not an error', 'Не удалось сохранить'],
  ])('stays open and shows the failure of %j as %j', async (failure, text) => {
    const onSubmit = vi.fn(() => Promise.reject(failure));
    const { onClose, type } = renderPrompt({ onSubmit, submitLabel: 'Создать' });
    type('x');
    fireEvent.click(screen.getByRole('button', { name: 'Создать' }));
    expect((await screen.findByRole('alert')).textContent).toBe(text);
    expect((screen.getByRole('button', { name: 'Создать' }) as HTMLButtonElement).disabled).toBe(false);
    expect(onClose).not.toHaveBeenCalled();
  });

  it.each<[string, Partial<TextPromptDialogProps>, boolean]>([
    ['   ', {}, false],
    ['   ', { allowEmpty: true }, true],
    ['abc', { isValid: (value) => value.length > 3 }, false],
    [' abcd ', { isValid: (value) => value.length === 4 }, true],
  ])('enables submit for %j with %o: %s', (text, props, enabled) => {
    const { type } = renderPrompt(props);
    type(text);
    expect(screen.getByRole('button', { name: 'Сохранить' }).hasAttribute('disabled')).toBe(!enabled);
  });

  it.each<[string, () => void]>([
    ['the close button', () => fireEvent.click(screen.getByRole('button', { name: 'Закрыть' }))],
    ['the backdrop', () => fireEvent.mouseDown(screen.getByRole('dialog').parentElement!)],
    ['Escape', () => fireEvent.keyDown(screen.getByLabelText('Тема'), { key: 'Escape' })],
  ])('closes without saving from %s, not from a click inside', (_way, close) => {
    const { onSubmit, onClose } = renderPrompt({ initialValue: 'x' });
    fireEvent.mouseDown(screen.getByRole('dialog'));
    expect(onClose).not.toHaveBeenCalled();
    close();
    expect(onClose).toHaveBeenCalledOnce();
    expect(onSubmit).not.toHaveBeenCalled();
  });

  it('closes once when the user closes it while a save is still running', async () => {
    let finish!: () => void;
    const onSubmit = vi.fn(() => new Promise<void>((done) => (finish = done)));
    const { onClose, type } = renderPrompt({ onSubmit });
    type('тема');
    fireEvent.click(screen.getByRole('button', { name: 'Сохранить' }));
    fireEvent.click(screen.getByRole('button', { name: 'Закрыть' }));
    finish();
    await waitFor(() => expect(onSubmit).toHaveBeenCalledOnce());
    await new Promise((settle) => setTimeout(settle, 0));
    expect(onClose).toHaveBeenCalledOnce();
  });
});
