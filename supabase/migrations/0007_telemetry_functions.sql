-- The program's daily usage counters, called as database functions
-- ("rpc/record_..._activity"). Each call replaces what the same device sent for
-- the same day (onboarding: for the device), so a record is the device's
-- latest count of that day. The rows lie outside the served schema: only the
-- operators read them, with the service role.

create table app_private.telemetry_activity (
  function_name text not null,
  device_id text not null,
  day text not null,
  user_id uuid references auth.users (id) on delete set null,
  params jsonb not null,
  received_at timestamptz not null default now(),
  primary key (function_name, device_id, day),
  -- A record larger than the local server keeps of all calls together is kept nowhere.
  constraint telemetry_record_size check (octet_length(params::text) <= 4194304)
);

create or replace function app_private.record_telemetry(function_name text, params jsonb)
returns void
language sql
security definer
set search_path = ''
as $$
  insert into app_private.telemetry_activity (function_name, device_id, day, user_id, params)
  values (function_name, coalesce(params ->> 'p_device_id', ''), coalesce(params ->> 'p_day', ''),
          (select auth.uid()), params)
  on conflict (function_name, device_id, day)
  do update set params = excluded.params, user_id = excluded.user_id, received_at = now()
$$;

create function public.record_feature_activity(
  p_device_id text default null,
  p_day text default null,
  p_platform text default null,
  p_screen_opens jsonb default null,
  p_screen_ms jsonb default null
)
returns void
language sql
security definer
set search_path = ''
as $$
  select app_private.record_telemetry('record_feature_activity', jsonb_strip_nulls(jsonb_build_object(
    'p_device_id', p_device_id,
    'p_day', p_day,
    'p_platform', p_platform,
    'p_screen_opens', p_screen_opens,
    'p_screen_ms', p_screen_ms)))
$$;

create function public.record_bible_activity(
  p_device_id text default null,
  p_day text default null,
  p_platform text default null,
  p_opens jsonb default null,
  p_sheet_opens jsonb default null,
  p_panel_opens jsonb default null,
  p_panel_ms jsonb default null,
  p_actions jsonb default null
)
returns void
language sql
security definer
set search_path = ''
as $$
  select app_private.record_telemetry('record_bible_activity', jsonb_strip_nulls(jsonb_build_object(
    'p_device_id', p_device_id,
    'p_day', p_day,
    'p_platform', p_platform,
    'p_opens', p_opens,
    'p_sheet_opens', p_sheet_opens,
    'p_panel_opens', p_panel_opens,
    'p_panel_ms', p_panel_ms,
    'p_actions', p_actions)))
$$;

create function public.record_paths_activity(
  p_device_id text default null,
  p_day text default null,
  p_platform text default null,
  p_opens jsonb default null,
  p_mode_opens jsonb default null,
  p_mode_ms jsonb default null,
  p_paths_started jsonb default null,
  p_paths_completed jsonb default null,
  p_path_answers jsonb default null,
  p_path_right jsonb default null,
  p_trivia_started jsonb default null,
  p_trivia_completed jsonb default null,
  p_trivia_chapters jsonb default null,
  p_trivia_answers jsonb default null,
  p_trivia_right jsonb default null,
  p_trivia_scopes jsonb default null,
  p_trivia_levels jsonb default null,
  p_paths_done jsonb default null,
  p_chapters_done jsonb default null,
  p_books_done jsonb default null,
  p_best_medium_run jsonb default null,
  p_best_hard_run jsonb default null,
  p_banked jsonb default null
)
returns void
language sql
security definer
set search_path = ''
as $$
  select app_private.record_telemetry('record_paths_activity', jsonb_strip_nulls(jsonb_build_object(
    'p_device_id', p_device_id,
    'p_day', p_day,
    'p_platform', p_platform,
    'p_opens', p_opens,
    'p_mode_opens', p_mode_opens,
    'p_mode_ms', p_mode_ms,
    'p_paths_started', p_paths_started,
    'p_paths_completed', p_paths_completed,
    'p_path_answers', p_path_answers,
    'p_path_right', p_path_right,
    'p_trivia_started', p_trivia_started,
    'p_trivia_completed', p_trivia_completed,
    'p_trivia_chapters', p_trivia_chapters,
    'p_trivia_answers', p_trivia_answers,
    'p_trivia_right', p_trivia_right,
    'p_trivia_scopes', p_trivia_scopes,
    'p_trivia_levels', p_trivia_levels,
    'p_paths_done', p_paths_done,
    'p_chapters_done', p_chapters_done,
    'p_books_done', p_books_done,
    'p_best_medium_run', p_best_medium_run,
    'p_best_hard_run', p_best_hard_run,
    'p_banked', p_banked)))
$$;

create function public.record_insights_activity(
  p_device_id text default null,
  p_day text default null,
  p_platform text default null,
  p_opens jsonb default null,
  p_scope_opens jsonb default null,
  p_books jsonb default null,
  p_section_views jsonb default null,
  p_section_ms jsonb default null,
  p_section_touches jsonb default null
)
returns void
language sql
security definer
set search_path = ''
as $$
  select app_private.record_telemetry('record_insights_activity', jsonb_strip_nulls(jsonb_build_object(
    'p_device_id', p_device_id,
    'p_day', p_day,
    'p_platform', p_platform,
    'p_opens', p_opens,
    'p_scope_opens', p_scope_opens,
    'p_books', p_books,
    'p_section_views', p_section_views,
    'p_section_ms', p_section_ms,
    'p_section_touches', p_section_touches)))
$$;

create function public.record_devotional_activity(
  p_device_id text default null,
  p_day text default null,
  p_platform text default null,
  p_opens jsonb default null,
  p_sessions_started jsonb default null,
  p_sessions_completed jsonb default null,
  p_step_opens jsonb default null,
  p_step_done jsonb default null,
  p_step_ms jsonb default null,
  p_quiz_right jsonb default null,
  p_quiz_wrong jsonb default null,
  p_max_level jsonb default null,
  p_streak jsonb default null,
  p_banked jsonb default null,
  p_steps_done jsonb default null,
  p_reading_mode jsonb default null,
  p_depth jsonb default null,
  p_plan_chapters jsonb default null,
  p_plan_books jsonb default null
)
returns void
language sql
security definer
set search_path = ''
as $$
  select app_private.record_telemetry('record_devotional_activity', jsonb_strip_nulls(jsonb_build_object(
    'p_device_id', p_device_id,
    'p_day', p_day,
    'p_platform', p_platform,
    'p_opens', p_opens,
    'p_sessions_started', p_sessions_started,
    'p_sessions_completed', p_sessions_completed,
    'p_step_opens', p_step_opens,
    'p_step_done', p_step_done,
    'p_step_ms', p_step_ms,
    'p_quiz_right', p_quiz_right,
    'p_quiz_wrong', p_quiz_wrong,
    'p_max_level', p_max_level,
    'p_streak', p_streak,
    'p_banked', p_banked,
    'p_steps_done', p_steps_done,
    'p_reading_mode', p_reading_mode,
    'p_depth', p_depth,
    'p_plan_chapters', p_plan_chapters,
    'p_plan_books', p_plan_books)))
$$;

create function public.record_onboarding_progress(
  p_device_id text default null,
  p_platform text default null,
  p_slide jsonb default null,
  p_slide_index jsonb default null,
  p_step jsonb default null,
  p_status jsonb default null,
  p_restart jsonb default null,
  p_skipped_tour jsonb default null,
  p_auth_stage jsonb default null,
  p_auth_provider jsonb default null,
  p_auth_error jsonb default null,
  p_slide_ms jsonb default null
)
returns void
language sql
security definer
set search_path = ''
as $$
  select app_private.record_telemetry('record_onboarding_progress', jsonb_strip_nulls(jsonb_build_object(
    'p_device_id', p_device_id,
    'p_platform', p_platform,
    'p_slide', p_slide,
    'p_slide_index', p_slide_index,
    'p_step', p_step,
    'p_status', p_status,
    'p_restart', p_restart,
    'p_skipped_tour', p_skipped_tour,
    'p_auth_stage', p_auth_stage,
    'p_auth_provider', p_auth_provider,
    'p_auth_error', p_auth_error,
    'p_slide_ms', p_slide_ms)))
$$;

-- Anyone with the publishable key may count; nothing else of this schema is theirs.
revoke execute on all routines in schema app_private from public;
grant usage on schema app_private to anon, authenticated;
grant execute on function app_private.row_moment(jsonb) to anon, authenticated, service_role;
grant execute on function app_private.is_proved_operator() to authenticated, service_role;

grant execute on function public.record_feature_activity to anon, authenticated, service_role;
grant execute on function public.record_bible_activity to anon, authenticated, service_role;
grant execute on function public.record_paths_activity to anon, authenticated, service_role;
grant execute on function public.record_insights_activity to anon, authenticated, service_role;
grant execute on function public.record_devotional_activity to anon, authenticated, service_role;
grant execute on function public.record_onboarding_progress to anon, authenticated, service_role;
