import { useId, useState, type FormEvent } from 'react';
import { showError } from '../../core/notices';
import { DialogFrame } from '../../core/ui';
import { errorText } from '../../core/api';
import { SHORT_INVITE_HOST } from './inviteSettings';
import { createServerFromTemplate, joinByInvite } from './invitesController';
import { useOnboardingStore } from './onboardingStore';
import { SERVER_TEMPLATES, type TemplateId } from './templates';

const backToActions = () => useOnboardingStore.getState().setView({ kind: 'actions' });

export function TemplateChooser() {
  return (
    <DialogFrame title="Выберите шаблон" className="template-chooser" onClose={backToActions}>
      <div className="template-cards">
        {SERVER_TEMPLATES.map((template) => (
          <button
            key={template.id}
            type="button"
            className="template-card"
            onClick={() => useOnboardingStore.getState().setView({ kind: 'name', templateId: template.id })}
          >
            <strong>{template.label}</strong>
            <span>{template.description}</span>
          </button>
        ))}
      </div>
    </DialogFrame>
  );
}

/** A one-field form whose failure goes to the screen's error banner, which the first-run screen shows. */
function useBannerSubmit(action: (text: string) => Promise<void>, fallback: string) {
  const [text, setText] = useState('');
  const [working, setWorking] = useState(false);
  async function submit(event: FormEvent) {
    event.preventDefault();
    if (working || text.trim() === '') return;
    setWorking(true);
    try {
      await action(text.trim());
      backToActions();
    } catch (error) {
      showError(errorText(error, fallback));
      setWorking(false);
    }
  }
  return { text, setText, working, submit, canSubmit: !working && text.trim() !== '' };
}

export function ServerNameForm({ templateId }: { templateId: TemplateId }) {
  const form = useBannerSubmit(
    (name) => createServerFromTemplate(name, templateId),
    'Не удалось создать сервер',
  );
  const fieldId = useId();
  return (
    <DialogFrame title="Создать сервер" onClose={backToActions}>
      <form className="first-run-form" onSubmit={form.submit}>
        <label htmlFor={fieldId}>Название сервера</label>
        <input
          id={fieldId}
          value={form.text}
          maxLength={64}
          autoFocus
          placeholder="Например: Команда Velmora"
          onChange={(event) => form.setText(event.target.value)}
        />
        <p className="field-hint">
          После создания сервер сразу получит текстовый канал #общий и каналы выбранного шаблона.
        </p>
        <div className="modal-actions">
          <button type="submit" className="primary-button" disabled={!form.canSubmit}>
            Создать
          </button>
        </div>
      </form>
    </DialogFrame>
  );
}

export function JoinForm() {
  const form = useBannerSubmit(joinByInvite, 'Не удалось вступить по приглашению');
  const fieldId = useId();
  return (
    <DialogFrame title="Вступить по приглашению" onClose={backToActions}>
      <form className="first-run-form" onSubmit={form.submit}>
        <label htmlFor={fieldId}>Код или ссылка приглашения</label>
        <input
          id={fieldId}
          value={form.text}
          autoFocus
          placeholder={`${SHORT_INVITE_HOST}/abc123 или abc123`}
          onChange={(event) => form.setText(event.target.value)}
        />
        <p className="field-hint">Если вам прислали ссылку, можно вставить ее целиком.</p>
        <div className="modal-actions">
          <button type="submit" className="primary-button" disabled={!form.canSubmit}>
            Вступить
          </button>
        </div>
      </form>
    </DialogFrame>
  );
}
