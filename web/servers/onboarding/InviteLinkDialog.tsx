import { DialogFrame } from '../../core/ui';
import { copyText } from './invitesController';
import { useOnboardingStore, type InviteDialog } from './onboardingStore';

const close = () => useOnboardingStore.getState().setInviteDialog(null);

function LinkBox({ link }: { link: string }) {
  return (
    <div className="invite-link-box">
      <code>{link}</code>
      <button type="button" className="ghost-button" onClick={() => void copyText(link)}>
        Скопировать
      </button>
    </div>
  );
}

function DialogContent({ dialog }: { dialog: InviteDialog }) {
  const created = dialog.kind === 'created';
  return (
    <DialogFrame
      title={created ? `Сервер «${dialog.serverName}» создан` : 'Приглашение на сервер'}
      className="invite-dialog"
      onClose={close}
    >
      <p>
        {created
          ? 'Поделитесь ссылкой-приглашением, чтобы позвать участников:'
          : 'Ссылка скопирована. Отправьте её тем, кого хотите позвать:'}
      </p>
      <LinkBox link={dialog.link} />
      <div className="modal-actions">
        <button type="button" className="primary-button" onClick={close}>
          {created ? 'Перейти в #общий' : 'Готово'}
        </button>
      </div>
    </DialogFrame>
  );
}

/** The "server created" and "invite" dialogs; both only show a link, so closing is all they do. */
export function InviteLinkDialog() {
  const dialog = useOnboardingStore((state) => state.inviteDialog);
  return dialog ? <DialogContent dialog={dialog} /> : null;
}
