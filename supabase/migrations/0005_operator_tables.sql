-- The operators' own tables: who may open the admin dashboard and the
-- reports it shows. The admin function reads them with the service role; a
-- signed-in account reads them only when it is on the allowlist with a
-- proved (confirmed) address, since anyone could sign up with an address
-- first and prove nothing.

create table public.admin_allowlist (
  user_id uuid not null references auth.users (id) on delete cascade,
  primary key (user_id)
);

create table public.admin_reports (
  action text not null,
  include_admin_runs boolean not null,
  body jsonb,
  primary key (action, include_admin_runs)
);

create or replace function app_private.is_proved_operator()
returns boolean
language sql
stable
security definer
set search_path = ''
as $$
  select exists (
    select 1
    from public.admin_allowlist a
    join auth.users u on u.id = a.user_id
    where a.user_id = (select auth.uid()) and u.email_confirmed_at is not null
  )
$$;

alter table public.admin_allowlist enable row level security;
alter table public.admin_reports enable row level security;
revoke all on table public.admin_allowlist, public.admin_reports from anon, authenticated;
grant select on table public.admin_allowlist, public.admin_reports to authenticated;
grant all on table public.admin_allowlist, public.admin_reports to service_role;
create policy proved_operator_reads on public.admin_allowlist for select to authenticated
  using ((select app_private.is_proved_operator()));
create policy proved_operator_reads on public.admin_reports for select to authenticated
  using ((select app_private.is_proved_operator()));
