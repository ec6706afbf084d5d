import { Track } from 'livekit-client';
import type { RoomParticipant, VoiceRoom } from './roomShape';
import {
  isScreenIdentity,
  screenOwner,
  type ParticipantView,
  type VoiceSnapshot,
  type VoiceTile,
} from './voiceSnapshot';

const SCREEN_NAME_MARK = / \(экран\)$/;

function isLive(participant: RoomParticipant, source: Track.Source): boolean {
  const publication = participant.getTrackPublication(source);
  return publication !== undefined && !publication.isMuted;
}

function participantView(
  participant: RoomParticipant,
  isLocal: boolean,
  micEnabled: boolean,
  screenUsers: ReadonlySet<string>,
  volumeOf: (identity: string) => number,
): ParticipantView {
  return {
    identity: participant.identity,
    name: participant.name || participant.identity,
    isLocal,
    isSpeaking: participant.isSpeaking,
    micEnabled,
    isScreenSharing:
      participant.getTrackPublication(Track.Source.ScreenShare) !== undefined ||
      screenUsers.has(participant.identity),
    cameraEnabled: isLive(participant, Track.Source.Camera),
    volume: isLocal ? 1 : volumeOf(participant.identity),
  };
}

/** Tiles of one source: the local participant first, then remote ones whose publication is not muted. */
export function collectTiles(room: VoiceRoom, source: Track.Source): VoiceTile[] {
  const everyone: RoomParticipant[] = [room.localParticipant, ...room.remoteParticipants.values()];
  return everyone.flatMap((participant) => {
    const publication = participant.getTrackPublication(source);
    const track = publication?.track?.mediaStreamTrack;
    if (!publication || !track) return [];
    const isLocal = participant === room.localParticipant;
    if (!isLocal && publication.isMuted) return [];
    const name = (participant.name || participant.identity).replace(SCREEN_NAME_MARK, '');
    return [
      {
        identity: screenOwner(participant.identity),
        name,
        track,
        audioIdentity: participant.identity,
        paused: publication.isMuted,
      },
    ];
  });
}

/** The room as the views see it; capture participants only mark their user as sharing. */
export function roomSnapshot(room: VoiceRoom, volumeOf: (identity: string) => number): VoiceSnapshot {
  const remotes = [...room.remoteParticipants.values()];
  const screenUsers = new Set(
    remotes
      .filter((remote) => isScreenIdentity(remote.identity))
      .map((remote) => screenOwner(remote.identity)),
  );
  const local = room.localParticipant;
  const participants = [
    participantView(local, true, local.isMicrophoneEnabled, screenUsers, volumeOf),
    ...remotes
      .filter((remote) => !isScreenIdentity(remote.identity))
      .map((remote) =>
        participantView(remote, false, isLive(remote, Track.Source.Microphone), screenUsers, volumeOf),
      ),
  ];
  return {
    participants,
    screenShares: collectTiles(room, Track.Source.ScreenShare),
    cameras: collectTiles(room, Track.Source.Camera),
  };
}
